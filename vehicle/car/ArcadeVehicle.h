/*
 * Declares the car that ties wheels, gearbox, engine and configs to one body in the physics world.
 * It is constructed with its wheel mounts, configured through the setters, initialized once, and
 * then stepped with UpdatePhysic, while UpdateView only forwards to the view. Input is read afresh
 * in each step, and the accessors report what the last step or setter left behind.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "vehicle/car/AccelerationConfig.h"
#include "vehicle/car/ArcadeEngine.h"
#include "vehicle/car/ArcadeTransmission.h"
#include "vehicle/car/HandlingConfig.h"
#include "vehicle/car/RaycastWheel.h"
#include "vehicle/car/TransformData.h"
#include "vehicle/car/Vehicle.h"

namespace vehicle {

// A forward declaration is enough, because only a pointer is held here.
class ArcadeVehicleView;

// An arcade car on one rigid body: per step a spring, damper and sideways grip per wheel,
// one drive or brake force below and ahead of the centre of mass, its own gravity, slip
// and air kicks, and speed-dependent damping. The wheel rays skip the car's own body and
// any bodies added with AddIgnoredBody by identity; no layer is ever switched.
class ArcadeVehicle final : public Vehicle {
public:
    ArcadeVehicle(engine::physics::PhysicsWorld& world, engine::physics::BodyId body,
                  std::vector<engine::Vec3> frontMounts, std::vector<engine::Vec3> rearMounts);
    // A copy's wheelInterfaces_ would still point at the wheels of the original car.
    ArcadeVehicle(const ArcadeVehicle&) = delete;
    ArcadeVehicle& operator=(const ArcadeVehicle&) = delete;

    const IEngine& Engine() const override { return engine_; }
    const ITransmission& Transmission() const override { return transmission_; }
    // The concrete type, for callers that need GearProgress or MinSpeed.
    const ArcadeTransmission& Gearbox() const { return transmission_; }
    const VelocityData& Velocity() const override { return velocity_; }
    bool IsGrounded() const override { return isGrounded_; }
    // The steering limit in force at the current forward speed, forwards or in reverse alike.
    float MaxTurnAngle() const override;
    std::span<IWheel* const> Wheels() const override { return wheelInterfaces_; }
    std::span<RaycastWheel> FrontWheels() { return {wheels_.data(), frontCount_}; }
    // The same vector split at frontCount_: with two front and two rear mounts, this starts at
    // index 2 and has length 2.
    std::span<RaycastWheel> RearWheels() { return {wheels_.data() + frontCount_, wheels_.size() - frontCount_}; }
    std::span<const RaycastWheel> AllWheels() const { return wheels_; }

    void Warp(const engine::Vec3& position, bool resetSpeed) override;
    void Warp(const engine::Vec3& position, const engine::Quat& rotation, bool resetSpeed) override;
    void UpdatePhysic(float deltaTime) override;
    void UpdateView(float deltaTime) override;

    engine::physics::PhysicsWorld& World() const { return world_; }
    engine::physics::BodyId Body() const { return body_; }
    // Refreshed at construction, in Initialize, near the start of each step and after a Warp, so
    // between steps it can lag behind the body.
    const TransformData& Pose() const { return transformData_; }
    float SteeringAngle() const { return steeringAngle_; }
    float ForwardSlip() const { return forwardSlip_; }

    float Mass() const { return mass_; }
    void SetMass(float mass);
    const engine::Vec3& Gravity() const { return gravity_; }
    void SetGravity(const engine::Vec3& gravity);
    const engine::Vec3& ForceOffset() const { return forceOffset_; }
    // Applies from the next grounded step, as the offset is read afresh each time.
    void SetForceOffset(const engine::Vec3& offset) { forceOffset_ = offset; }
    std::uint32_t LayerMask() const { return layerMask_; }
    void SetLayerMask(std::uint32_t mask);
    // Bodies of this car's own parts (panels) that the wheel rays must not hit.
    void AddIgnoredBody(engine::physics::BodyId body);
    // Asking for the car's own body has no effect.
    void RemoveIgnoredBody(engine::physics::BodyId body);

    const AccelerationConfig& GetAccelerationConfig() const { return accelerationConfig_; }
    void SetAccelerationConfig(const AccelerationConfig& config);
    const BrakeConfig& GetBrakeConfig() const { return brakeConfig_; }
    void SetBrakeConfig(const BrakeConfig& config) { brakeConfig_ = config; }
    const HandlingConfig& GetHandlingConfig() const { return handlingConfig_; }
    // The steering angle already computed stays until the next step.
    void SetHandlingConfig(const HandlingConfig& config) { handlingConfig_ = config; }
    void SetTractionConfig(const TractionConfig& config) { tractionConfig_ = config; }
    void SetDragConfig(const DragConfig& config) { dragConfig_ = config; }
    void SetEngineConfig(const ArcadeEngineConfig& config) { engine_.SetConfig(config); }
    void SetTransmissionConfig(const ArcadeTransmissionConfig& config);
    void SetFrontWheelsConfig(const RaycastWheelConfig& config);
    void SetRearWheelsConfig(const RaycastWheelConfig& config);

    // Once, after gravity, wheel records and mass are set: sprung masses and spring rates.
    void Initialize(ArcadeVehicleView* view);

    // The limit for any speed, which need not be the car's own; pass a magnitude, as MaxTurnAngle
    // does.
    float EvaluateSteerAngle(float speed) const;
    float CalculateAcceleration(float dt) const;

private:
    void UpdateSteering(float dt);
    void UpdateAcceleration(float dt);
    void ApplySlipRotation();
    void ApplyAirRotation();
    void ApplyDamping();
    void RebuildRayFilter();

    // Held by reference, so the world must outlive the car.
    engine::physics::PhysicsWorld& world_;
    engine::physics::BodyId body_;
    // Never resized after construction, which keeps the pointers in wheelInterfaces_ valid.
    std::vector<RaycastWheel> wheels_;  // front wheels, then rear
    std::vector<IWheel*> wheelInterfaces_;
    std::size_t frontCount_ = 0;
    // The constructor does not send this default to the body; SetMass brings the two together.
    float mass_ = 60.0f;
    // Length of gravity_, kept by SetGravity so the slip calculation need not derive it each step.
    float gravityMagnitude_ = 9.81f;
    engine::Vec3 gravity_{0.0f, -9.81f, 0.0f};
    // In the car's own axes, added to the centre of mass to find where the drive force acts.
    engine::Vec3 forceOffset_{0.0f, -0.2f, 0.2f};
    std::uint32_t layerMask_ = 0;
    AccelerationConfig accelerationConfig_;
    HandlingConfig handlingConfig_;
    TractionConfig tractionConfig_;
    DragConfig dragConfig_;
    BrakeConfig brakeConfig_;
    // True when at least one wheel reported contact in the last step.
    bool isGrounded_ = false;
    // The steering limit times steering_: with a limit of 30 and steering_ at 0.5, this is 15.
    float steeringAngle_ = 0.0f;
    // The steer input after smoothing; it trails Input.Steer at the configured rates.
    float steering_ = 0.0f;
    // Written after the wheels have run and used by them in the next step; it keeps its last value
    // while the car is airborne.
    float forwardSlip_ = 0.0f;
    TransformData transformData_;
    // Not owned and may be null, in which case UpdateView does nothing.
    ArcadeVehicleView* view_ = nullptr;
    ArcadeEngine engine_;
    ArcadeTransmission transmission_;
    VelocityData velocity_;
    // Begins with the car's own body and holds no duplicates.
    std::vector<engine::physics::BodyId> ignoredBodies_;
    // Derived from layerMask_ and ignoredBodies_; change those and rebuild instead of editing it
    // directly.
    engine::physics::QueryFilter rayFilter_;
};

}  // namespace vehicle
