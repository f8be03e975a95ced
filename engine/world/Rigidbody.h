#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/world/ResetOnCopy.h"
#include "engine/world/WorldServices.h"

namespace engine::physics {
class PhysicsWorld;
}

namespace engine::world {

class Collider;

// A dynamic or kinematic body for its object and the colliders on it and below it (down to
// the next Rigidbody). The body exists while the component is active and enabled. Each
// fixed step a dynamic body writes its pose to the Transform; moving the Transform by hand
// teleports it. A kinematic body follows its Transform, pushing dynamic bodies on the way.
//
// Designer fields: "mass" (kg), "drag" and "angularDrag" (per second), "useGravity",
// "isKinematic", "centerOfMass" [x, y, z] (local; computed from the colliders when absent),
// "freezeRotation" (bool or [x, y, z] of bools), "neverSleep", "maxAngularVelocity" (rad/s),
// "interpolate" (between fixed steps the Transform shows the pose between the last two
// steps, so motion looks smooth at any frame rate; the body itself is not moved).
class Rigidbody : public scene::Component {
public:
    explicit Rigidbody(WorldServices& services) : services_(&services) {}
    Rigidbody(const Rigidbody&) = default;
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<Rigidbody>(*this); }

    float Mass() const { return mass_; }
    void SetMass(float kilograms);
    float Drag() const { return drag_; }
    void SetDrag(float perSecond);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    float MaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    void SetFreezeRotation(bool x, bool y, bool z);
    void SetFreezeRotation(bool all) { SetFreezeRotation(all, all, all); }
    bool Interpolate() const { return interpolate_; }
    void SetInterpolate(bool interpolate) { interpolate_ = interpolate; }
    bool NeverSleep() const { return neverSleep_; }
    void SetNeverSleep(bool neverSleep);

    Vec3 CenterOfMass() const;
    void SetCenterOfMass(const Vec3& local);
    void ResetCenterOfMass();
    Vec3 WorldCenterOfMass() const;

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& metresPerSecond);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& radiansPerSecond);
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;

    void AddForce(const Vec3& force, physics::ForceMode mode = physics::ForceMode::Force);
    void AddRelativeForce(const Vec3& force, physics::ForceMode mode = physics::ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                            physics::ForceMode mode = physics::ForceMode::Force);
    void AddTorque(const Vec3& torque, physics::ForceMode mode = physics::ForceMode::Force);
    void AddRelativeTorque(const Vec3& torque, physics::ForceMode mode = physics::ForceMode::Force);
    void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0.0f,
                           physics::ForceMode mode = physics::ForceMode::Force);

    // The body's pose (the Transform's after the last step).
    Vec3 Position() const;
    Quat Rotation() const;
    // Kinematic: reach the pose at the end of the next step. Dynamic: teleport.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);
    // Moves body and Transform at once; velocities kept.
    void Teleport(const Vec3& position, const Quat& rotation);

    bool IsSleeping() const;
    void WakeUp();

    physics::BodyId Body() const { return live_->body; }
    bool HasBody() const { return !live_->body.IsNull(); }

    void ReadFields(const nlohmann::json& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider;
    friend class PhysicsScene;

    struct Live {
        physics::BodyId body;
        std::vector<scene::ComponentHandle<Collider>> colliders;
        Vec3 syncedPosition;
        Quat syncedRotation;
        // The poses after the last two steps, for interpolation.
        Vec3 previousPosition;
        Quat previousRotation;
        Vec3 stepPosition;
        Quat stepRotation;
    };

    physics::PhysicsWorld* World() const;
    void ApplySettings();
    void BindColliders();
    // Before a step: a Transform moved by hand is pushed into the body.
    void PushPose();
    // After a step: a dynamic body's pose goes to the Transform.
    void PullPose();
    // Between steps: `alpha` (0..1) of the way from the previous step's pose to the last.
    void InterpolatePose(float alpha);
    void RememberPose();
    void ResetInterpolation();

    WorldServices* services_;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool hasCenterOfMass_ = false;
    Vec3 centerOfMass_;
    bool freezeX_ = false;
    bool freezeY_ = false;
    bool freezeZ_ = false;
    bool neverSleep_ = false;
    bool interpolate_ = false;
    float maxAngularVelocity_ = 7.0f;
    ResetOnCopy<Live> live_;
};

}  // namespace engine::world
