#pragma once

#include "engine/physics/PhysicsWorld.h"
#include "vehicle/car/IWheel.h"
#include "vehicle/car/RaycastWheelConfig.h"
#include "vehicle/car/TransformData.h"

namespace vehicle {

// What a wheel needs of its car for one step.
struct WheelStepContext {
    engine::physics::PhysicsWorld& World;
    engine::physics::BodyId Body;
    const engine::physics::QueryFilter& RayFilter;
    const TransformData& CarPose;
};

// One downward ray from a mount point, a spring and damper, and sideways grip.
class RaycastWheel final : public IWheel {
public:
    explicit RaycastWheel(engine::Vec3 localPosition) : localPosition_(localPosition) {}

    float SteeringAngle() const override { return steeringAngle_; }
    float Rpm() const override { return rpm_; }
    float Radius() const override { return radius_; }
    void SetRadius(float radius) override { radius_ = radius; }
    bool IsGrounded() const override { return isGrounded_; }
    float RestLength() const override { return springRestLength_; }
    void SetRestLength(float length) override { springRestLength_ = length; }
    float CurrentSpringLength() const override { return currentSpringLength_; }
    engine::Vec3 GetWheelLocalPosition(float springLength) const override {
        return localPosition_ - engine::Vec3::Up() * springLength;
    }

    const engine::Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const engine::Vec3& p) { localPosition_ = p; }
    const engine::Vec3& Position() const { return transformData_.Position; }
    const RaycastWheelConfig& Config() const { return config_; }
    void SetConfig(const RaycastWheelConfig& config) { config_ = config; }
    void SetGravity(const engine::Vec3& gravity);
    float SprungMass() const { return sprungMass_; }
    float SpringStrength() const { return springStrength_; }
    float DesiredLength() const { return springDesiredLength_; }
    const engine::Vec3& SpringForce() const { return springForce_; }

    // Radius and rest length from the record, mount height to the centre of mass.
    void Initialize(float centerOfMassY);
    // Stores the sprung mass and derives the spring rate that holds it at the desired length.
    void UpdateSpringStrength(float sprungMass);
    // Returns whether the ray touched ground. `forwardSlip` is the car's grip multiplier
    // of its previous grounded step.
    bool UpdatePhysic(const WheelStepContext& context, float steeringAngle, bool brake, float forwardSlip, float dt);

private:
    float CalculateLateralFriction(const WheelStepContext& context);

    engine::Vec3 localPosition_;
    RaycastWheelConfig config_;
    float radius_ = 0.33f;
    float springRestLength_ = 0.76f;
    float springDesiredLength_ = 0.0f;
    float springStrength_ = 0.0f;
    float currentSpringLength_ = 0.0f;
    float currentSpringVelocity_ = 0.0f;
    float sprungMass_ = 0.0f;
    TransformData transformData_;
    float gravityMagnitude_ = 9.81f;
    engine::Vec3 gravity_{0.0f, -9.81f, 0.0f};
    engine::Vec3 antiGravityDirection_{0.0f, 1.0f, 0.0f};
    engine::Vec3 springForce_;
    float steeringAngle_ = 0.0f;
    float rpm_ = 0.0f;
    bool isGrounded_ = false;
};

}  // namespace vehicle
