#pragma once

#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

namespace engine {
class Clock;
}
namespace engine::world {
class CameraComponent;
class PhysicsScene;
}

namespace gameplay::camera {

// Designer values of an orbit camera (the rig template's "OrbitCamera" fields).
struct OrbitCameraSettings {
    float Distance = 5.0f;             // metres from the focus point
    float FocusRadius = 5.0f;          // metres the focus point may lag behind the target
    float FocusCentering = 0.5f;       // 0..1, fraction of the lag removed per second
    float RotationSpeed = 1.0f;        // degrees per unit of look input
    float MinVerticalAngle = -45.0f;   // degrees
    float MaxVerticalAngle = 45.0f;    // degrees
    float DefaultVerticalAngle = 45.0f;  // degrees: the start and the aim of the vertical alignment
    float AlignDelay = 5.0f;           // seconds after manual rotation before aligning
    float AlignRotationSpeed = 1.0f;   // degrees per second
    float InterpolationSmoothTime = 0.05f;  // seconds
    bool UseVerticalAlign = true;
    std::uint32_t ObstructionMask = 0xFFFFFFFFu;

    // Raises the maximum to the minimum and clamps the default into the range, as the
    // editor does; throws std::invalid_argument naming a field out of its range.
    void Validate();
};

// A camera that orbits its target: the focus point trails the target within a radius, the
// player turns it with the look input, it swings back behind the direction of travel after a
// quiet time, it zooms through DistanceMultiplier, and a box cast from the target pulls it in
// front of whatever stands between. It moves its own object once a frame, after all other
// updates, on the scaled clock (so it holds still at time scale 0 except to keep the focus
// radius). One box cast per frame, no allocation.
class OrbitCamera : public engine::scene::Component {
public:
    static constexpr float Epsilon = 0.001f;
    static constexpr float MaxDistance = 100.0f;
    // Half depth of the cast box: the physics refuses flat boxes.
    static constexpr float kCastHalfDepth = 0.01f;
    // Extra hold that InitializeRotation adds to the align delay, seconds.
    static constexpr float kInitialHoldSeconds = 5.0f;

    // `physics` may be null (no obstruction handling).
    OrbitCamera(const engine::Clock& clock, engine::world::PhysicsScene* physics) : clock_(&clock), physics_(physics) {}
    OrbitCamera(const OrbitCamera&) = default;
    std::unique_ptr<engine::scene::Component> Clone() const override { return std::make_unique<OrbitCamera>(*this); }

    // Designer fields: "distance", "focusRadius", "focusCentering", "rotationSpeed",
    // "minVerticalAngle", "maxVerticalAngle", "defaultVerticalAngle", "alignDelay",
    // "alignRotationSpeed", "interpolationSmoothTime", "useVerticalAlign", "obstructionMask"
    // (layer mask number or list of layer numbers).
    void ReadFields(const nlohmann::json& fields);
    const OrbitCameraSettings& Settings() const { return settings_; }
    void SetSettings(const OrbitCameraSettings& settings);

    // Sets the angles (pitch, yaw in degrees), turns the camera at once and holds off the
    // automatic alignment for kInitialHoldSeconds plus the align delay.
    void InitializeRotation(float pitch, float yaw);

    // Setting a target also moves the focus point onto it at once.
    void SetTarget(engine::scene::ObjectHandle target);
    const engine::scene::ObjectHandle& Target() const { return target_; }
    float DistanceMultiplier() const { return distanceMultiplier_; }
    // Clamped to [Epsilon, MaxDistance].
    void SetDistanceMultiplier(float value);

    // This frame's look input, already scaled by the driver.
    float InputX = 0.0f;
    float InputY = 0.0f;
    // Glue the camera to the target's position and rotation.
    bool Lock = false;
    // Suspend the automatic alignment (a finger is turning the camera).
    bool LockAlignment = false;
    bool UseVerticalAlign() const { return settings_.UseVerticalAlign; }
    void SetUseVerticalAlign(bool use) { settings_.UseVerticalAlign = use; }

    // Half size of the near-plane rectangle (z is the cast's thin depth).
    engine::Vec3 CameraHalfExtends() const;
    engine::Vec2 OrbitAngles() const { return orbitAngles_; }
    engine::Vec3 FocusPoint() const { return focusPoint_; }
    engine::Vec3 PreviousFocusPoint() const { return previousFocusPoint_; }
    double LastManualRotationTime() const { return lastManualRotationTime_; }
    engine::world::CameraComponent* Camera() const { return camera_.Get(); }

    // One frame of the camera; LateUpdate calls it.
    void UpdateCamera();

protected:
    void Awake() override;
    void LateUpdate() override { UpdateCamera(); }

private:
    void UpdateFocusPoint(const engine::Vec3& targetPoint, float deltaTime);
    bool ManualRotation();
    bool AutomaticRotation(const engine::scene::Transform& target, float deltaTime);
    void ConstrainAngles();
    engine::Vec3 Unobstructed(const engine::Vec3& targetPoint, const engine::Vec3& lookPosition,
                              const engine::Quat& lookRotation) const;
    float NearPlane() const;

    const engine::Clock* clock_;
    engine::world::PhysicsScene* physics_;
    OrbitCameraSettings settings_;
    engine::scene::ObjectHandle target_;
    engine::scene::ComponentHandle<engine::world::CameraComponent> camera_;
    engine::Vec3 interpolationVelocity_{};
    engine::Vec3 focusPoint_{};
    engine::Vec3 previousFocusPoint_{};
    engine::Vec2 orbitAngles_{};  // x pitch, y yaw, degrees
    double lastManualRotationTime_ = 0.0;
    float distanceMultiplier_ = 1.0f;
};

}  // namespace gameplay::camera
