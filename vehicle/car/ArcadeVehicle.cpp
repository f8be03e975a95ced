/*
 * Runs the car's physics step on one rigid body. UpdatePhysic reads velocity and pose, updates
 * gearbox and engine, adds gravity, steers, and lets each wheel act; the number of wheels on the
 * ground then decides between drive with slip rotation and air rotation, and damping comes last.
 * Some values deliberately cross steps: the engine sees the previous ground flag and the wheels
 * see the previous forward slip. The setters keep derived copies in step, such as the ray filter,
 * the gravity magnitude and the gearbox's reverse limit.
 */
#include "vehicle/car/ArcadeVehicle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/MathUtil.h"
#include "vehicle/car/ArcadeVehicleView.h"

namespace vehicle {

using engine::Vec3;
using engine::physics::ForceMode;

namespace {

// The smallest positive float: thresholds below it count as zero.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

}  // namespace

ArcadeVehicle::ArcadeVehicle(engine::physics::PhysicsWorld& world, engine::physics::BodyId body,
                             std::vector<Vec3> frontMounts, std::vector<Vec3> rearMounts)
    : world_(world), body_(body), frontCount_(frontMounts.size()) {
    wheels_.reserve(frontMounts.size() + rearMounts.size());
    for (const Vec3& mount : frontMounts) wheels_.emplace_back(mount);
    for (const Vec3& mount : rearMounts) wheels_.emplace_back(mount);
    // Taken only once wheels_ is complete, because growing the vector would move the wheels and
    // leave these pointers dangling.
    for (RaycastWheel& wheel : wheels_) wheelInterfaces_.push_back(&wheel);
    transformData_.Refresh(world_, body_);
    world_.SetUseGravity(body_, false);
    // Our forces do not wake a sleeping body, so a car never sleeps.
    world_.SetSleepAllowed(body_, false);
    ignoredBodies_.push_back(body_);
    RebuildRayFilter();
}

// The wheel step is handed rayFilter_, so any change to the mask or the ignored list has to end
// with this call.
void ArcadeVehicle::RebuildRayFilter() {
    rayFilter_.layerMask = layerMask_;
    rayFilter_.hitTriggers = false;
    rayFilter_.excludeBodies = ignoredBodies_;
}

void ArcadeVehicle::SetMass(float mass) {
    // Must equal the body's mass, since UpdateAcceleration multiplies by it to turn an
    // acceleration into a force.
    mass_ = mass;
    world_.SetMass(body_, mass);
}

void ArcadeVehicle::SetGravity(const Vec3& gravity) {
    gravity_ = gravity;
    gravityMagnitude_ = gravity.Length();
    for (RaycastWheel& wheel : wheels_) wheel.SetGravity(gravity);
}

void ArcadeVehicle::SetLayerMask(std::uint32_t mask) {
    if (mask == layerMask_) return;
    layerMask_ = mask;
    RebuildRayFilter();
}

void ArcadeVehicle::AddIgnoredBody(engine::physics::BodyId body) {
    if (std::find(ignoredBodies_.begin(), ignoredBodies_.end(), body) != ignoredBodies_.end()) return;
    ignoredBodies_.push_back(body);
    RebuildRayFilter();
}

void ArcadeVehicle::RemoveIgnoredBody(engine::physics::BodyId body) {
    // The car's own body stays in the list, or its wheel rays could hit the car itself.
    if (body == body_) return;
    std::erase(ignoredBodies_, body);
    RebuildRayFilter();
}

void ArcadeVehicle::SetAccelerationConfig(const AccelerationConfig& config) {
    accelerationConfig_ = config;
    velocity_.Max = config.MaxSpeed;
    velocity_.Min = config.MinSpeed;
    // The gearbox measures reverse progress against this limit, so it has to follow the new
    // config.
    transmission_.SetMinSpeed(config.MinSpeed);
}

void ArcadeVehicle::SetTransmissionConfig(const ArcadeTransmissionConfig& config) {
    transmission_.SetConfig(config);
    transmission_.SetMinSpeed(velocity_.Min);
}

void ArcadeVehicle::SetFrontWheelsConfig(const RaycastWheelConfig& config) {
    for (RaycastWheel& wheel : FrontWheels()) wheel.SetConfig(config);
}

void ArcadeVehicle::SetRearWheelsConfig(const RaycastWheelConfig& config) {
    for (RaycastWheel& wheel : RearWheels()) wheel.SetConfig(config);
}

// Spreads the body's mass over the wheels by their distance from the centre of mass and hands each
// its part for the spring. It uses the mass stored in the world, so SetMass must come first.
void ArcadeVehicle::Initialize(ArcadeVehicleView* view) {
    view_ = view;
    world_.SetUseGravity(body_, false);
    transformData_.Refresh(world_, body_);
    const Vec3 com = world_.CenterOfMass(body_);
    for (RaycastWheel& wheel : wheels_) wheel.Initialize(com.y);
    const float n = static_cast<float>(wheels_.size());
    if (wheels_.empty()) return;
    std::vector<float> distances;
    float sum = 0.0f;
    for (const RaycastWheel& wheel : wheels_) {
        distances.push_back((wheel.LocalPosition() - com).SqrLength());
        sum += distances.back();
    }
    const float m = world_.Mass(body_);
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        // A mount on the centre of mass is refused by the builder; share evenly if one slips by.
        const float d2 = distances[i];
        // A nearer wheel carries more: squared distances 2 and 4 average 3, giving shares of 1.5
        // and 0.75 of the even mass m / n.
        const float share = d2 > 1e-8f ? (sum / n) / d2 : 1.0f;
        wheels_[i].UpdateSpringStrength((m / n) * share);
    }
}

// Maps the speed between the two configured speeds to 0..1 and reads the steering limit there.
// Equal speeds would divide by zero, so they take the curve's start.
float ArcadeVehicle::EvaluateSteerAngle(float speed) const {
    const HandlingConfig& h = handlingConfig_;
    const float t = h.MinAngleSpeed == h.MaxAngleSpeed
                        ? 0.0f
                        : engine::Clamp01((speed - h.MinAngleSpeed) / (h.MaxAngleSpeed - h.MinAngleSpeed));
    return h.MaxSteerAngle.Evaluate(t);
}

float ArcadeVehicle::MaxTurnAngle() const { return EvaluateSteerAngle(std::fabs(velocity_.Forward)); }

void ArcadeVehicle::UpdatePhysic(float dt) {
    // The negated test turns away NaN as well as zero and negative steps.
    if (!(dt > 0.0f)) return;
    // Measured along the axes of the last refresh, since the pose is renewed only on the next
    // line.
    velocity_.Calculate(world_.LinearVelocity(body_), transformData_.Forward, transformData_.Right);
    transformData_.Refresh(world_, body_);
    transmission_.Update(velocity_.Forward);
    engine_.Update(transmission_.CurrentGear(), transmission_.GearProgress(), Input.Throttle, isGrounded_, dt);
    // The world's gravity is switched off for this body, so this is its only pull; as an
    // acceleration it does not depend on mass.
    world_.AddForce(body_, gravity_, ForceMode::Acceleration);
    UpdateSteering(dt);

    const WheelStepContext context{world_, body_, rayFilter_, transformData_};
    int grounded = 0;
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        // Only rear wheels, from index frontCount_ on, receive the handbrake.
        const bool brake = i >= frontCount_ && Input.Handbrake;
        if (wheels_[i].UpdatePhysic(context, steeringAngle_, brake, forwardSlip_, dt)) ++grounded;
    }
    isGrounded_ = grounded > 0;
    if (isGrounded_) {
        UpdateAcceleration(dt);
        ApplySlipRotation();
    } else {
        ApplyAirRotation();
    }
    // Runs after the wheels because handbrake drag depends on this step's ground flag.
    ApplyDamping();
}

void ArcadeVehicle::UpdateSteering(float dt) {
    // A held input is approached at SteeringSensitivity; a released one returns to centre at
    // SteeringGravity.
    const float rate = Input.Steer != 0.0f ? handlingConfig_.SteeringSensitivity : handlingConfig_.SteeringGravity;
    steering_ = engine::MoveTowards(steering_, Input.Steer, rate * dt);
    steeringAngle_ = steering_ * EvaluateSteerAngle(std::fabs(velocity_.Forward));
}

// Returns the signed acceleration along the car's forward axis, or 0 when a speed limit forbids
// it. Changes no state.
float ArcadeVehicle::CalculateAcceleration(float dt) const {
    const float f = velocity_.Forward;
    const float throttle = Input.Throttle;
    const AccelerationConfig& acc = accelerationConfig_;
    if ((f > acc.MaxSpeed && throttle > 0.0f) || (f < acc.MinSpeed && throttle < 0.0f)) return 0.0f;
    const float slope = engine::Angle(transformData_.Forward, -gravity_);
    // Weakens the drive uphill. The angle is between the nose and up: 90 on level ground gives 1,
    // 55 gives 0.5, and 20 or less gives 0.
    float factor = engine::Clamp01((slope - 20.0f) / 70.0f);
    const bool braking = (throttle > 0.0f && f < 0.0f) || (throttle < 0.0f && f > 0.0f);
    const util::ValueCurve& curve = braking ? brakeConfig_.BrakingAcceleration : acc.Acceleration;
    // Brakes keep full force on any slope.
    if (braking) factor = 1.0f;
    const float limit = f >= 0.0f ? acc.MaxSpeed : acc.MinSpeed;
    // Speed and limit share a sign, so reverse also gives a positive fraction: -5 of -10 is 0.5.
    const float t = limit == 0.0f ? 0.0f : engine::Clamp01(f / limit);
    const float c = curve.Evaluate(t);
    if (std::fabs(c) < std::max(1e-6f * std::fabs(c), 8.0f * kEpsilon)) return 0.0f;
    // Looks one step ahead so the drive does not overshoot: at 49.9 m/s with c = 16, full throttle
    // and dt = 0.02, next is 50.22, above a limit of 50, so no force is applied.
    const float next = f + c * throttle * dt;
    if (throttle < 0.0f && next < acc.MinSpeed) return 0.0f;
    if (throttle > 0.0f && next > acc.MaxSpeed) return 0.0f;
    return factor * c * throttle;
}

void ArcadeVehicle::UpdateAcceleration(float dt) {
    const float a = CalculateAcceleration(dt);
    const Vec3 point = transformData_.TransformPoint(world_.CenterOfMass(body_) + forceOffset_);
    const float traction = tractionConfig_.TractionCoefficient;
    // Slip begins when the acceleration exceeds what traction allows: with traction 1 and gravity
    // 10, 10 gives 0, 15 gives 0.5 and 20 gives 1. The zero tests avoid a division by zero.
    const float t = (a == 0.0f || traction == 0.0f || gravityMagnitude_ == 0.0f)
                        ? 0.0f
                        : engine::Clamp01(std::fabs(a) / (traction * gravityMagnitude_) - 1.0f);
    forwardSlip_ = tractionConfig_.ForwardSlip.Evaluate(t);
    // Applied away from the centre of mass, so the drive also turns the body, for example pitching
    // it under throttle.
    world_.AddForceAtPosition(body_, transformData_.Forward * (a * mass_), point);
}

void ArcadeVehicle::ApplySlipRotation() {
    const float w = handlingConfig_.SlipRotationVelocity.Evaluate(velocity_.NormalizedSide);
    if (w <= kEpsilon) return;
    // Negative throttle mirrors the steer, whatever the current direction of travel.
    const float s = Input.Throttle >= 0.0f ? Input.Steer : -Input.Steer;
    // Added once per grounded step without dt, so the strength of the turn is tied to the step
    // rate.
    world_.AddRelativeTorque(body_, {0.0f, w * s, 0.0f}, ForceMode::VelocityChange);
}

void ArcadeVehicle::ApplyAirRotation() {
    const float r = handlingConfig_.AirRotationVelocity;
    if (r <= kEpsilon) return;
    world_.AddRelativeTorque(body_, {-Input.Throttle * r, 0.0f, -Input.Steer * r}, ForceMode::VelocityChange);
}

void ArcadeVehicle::ApplyDamping() {
    const float handbrake =
        isGrounded_ && Input.Handbrake ? brakeConfig_.HandbrakeDrag.Evaluate(velocity_.Normalized) : 0.0f;
    // The damping is set anew each step, not accumulated, so handbrake drag vanishes as soon as
    // the brake is released or the car leaves the ground.
    world_.SetLinearDamping(body_, dragConfig_.LinearDrag.Evaluate(velocity_.Normalized) + handbrake +
                                       dragConfig_.WheelDrag.Evaluate(velocity_.Total));
    world_.SetAngularDamping(body_, dragConfig_.AngularDrag.Evaluate(velocity_.Normalized));
}

void ArcadeVehicle::Warp(const Vec3& position, bool resetSpeed) {
    Warp(position, world_.Rotation(body_), resetSpeed);
}

void ArcadeVehicle::Warp(const Vec3& position, const engine::Quat& rotation, bool resetSpeed) {
    world_.Teleport(body_, position, rotation);
    // Without this, the next step would split the velocity along the axes from before the move.
    transformData_.Refresh(world_, body_);
    if (resetSpeed) {
        world_.SetLinearVelocity(body_, Vec3::Zero());
        world_.SetAngularVelocity(body_, Vec3::Zero());
    }
}

void ArcadeVehicle::UpdateView(float deltaTime) {
    if (view_) view_->UpdateWheels(deltaTime);
}

}  // namespace vehicle
