/*
 * Simulates one wheel as a ray cast down from its mount, turning the hit distance into a spring
 * force and the contact velocity into sideways grip, which reach the car body as one force.
 * SetGravity and Initialize have to run before UpdateSpringStrength, which works from the gravity
 * and lengths they store. UpdatePhysic then runs each step and takes the spring velocity from the
 * length the step before it left behind.
 */
#include "vehicle/car/RaycastWheel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vehicle {

using engine::Vec3;

void RaycastWheel::SetGravity(const Vec3& gravity) {
    gravity_ = gravity;
    gravityMagnitude_ = gravity.Length();
    // Almost no gravity gives a zero direction instead of a division by nearly nothing.
    antiGravityDirection_ = gravityMagnitude_ > 1e-5f ? -gravity / gravityMagnitude_ : Vec3::Zero();
}

void RaycastWheel::Initialize(float centerOfMassY) {
    radius_ = config_.Radius;
    springRestLength_ = config_.SpringRestLength;
    localPosition_.y = centerOfMassY;
    // Capped at the ray's full reach. With rest length 0.76 and radius 0.33, a height of 0.8 stays
    // 0.8 and a height of 1.5 becomes 1.09.
    springDesiredLength_ = std::min(centerOfMassY, springRestLength_ + radius_);
    currentSpringLength_ = springRestLength_;
}

void RaycastWheel::UpdateSpringStrength(float sprungMass) {
    sprungMass_ = sprungMass;
    const float d = springRestLength_ + radius_ - springDesiredLength_;
    // At rest the spring carries its share of the weight: 9.81 × 300 kg over a compression of 1.09
    // - 0.8 = 0.29 m gives about 10148 N/m. A compression of zero divides by 1.
    springStrength_ = gravityMagnitude_ * sprungMass / (d > 0.0f ? d : 1.0f);
}

bool RaycastWheel::UpdatePhysic(const WheelStepContext& context, float steeringAngle, bool brake, float forwardSlip,
                                float dt) {
    transformData_.CopyWithOffset(context.CarPose, localPosition_);
    steeringAngle_ = config_.IsSteering ? steeringAngle : 0.0f;
    if (steeringAngle_ != 0.0f) {
        transformData_.Forward = engine::Quat::AngleAxis(steeringAngle_, transformData_.Up) * transformData_.Forward;
        transformData_.Right = engine::Cross(transformData_.Up, transformData_.Forward);
    }
    const Vec3& up = transformData_.Up;
    const auto hit = context.World.Raycast(transformData_.Position, -up, springRestLength_ + radius_, context.RayFilter);
    const float previous = currentSpringLength_;
    isGrounded_ = hit.has_value();
    // A hit at 0.93 with radius 0.33 leaves a spring of 0.6. In the air the spring returns to its
    // rest length, so landing speed is measured from there.
    currentSpringLength_ = isGrounded_ ? hit->distance - radius_ : springRestLength_;
    currentSpringVelocity_ = (currentSpringLength_ - previous) / dt;
    if (!isGrounded_) return false;

    const float tilt = engine::Angle(up, antiGravityDirection_);
    const Vec3 direction = tilt < config_.SlopeAngle ? antiGravityDirection_ : up;
    const float magnitude = (springRestLength_ - currentSpringLength_) * springStrength_ * config_.SpringMultiplier -
                            currentSpringVelocity_ * config_.SpringDamper;
    springForce_ = direction * magnitude;

    const float grip = CalculateLateralFriction(context);
    const float b = brake ? config_.BrakeFactor : 1.0f;
    const Vec3 force = transformData_.Right * (b * grip * sprungMass_ * forwardSlip) + springForce_;
    const Vec3 point = transformData_.Position - up * (config_.ForcePoint * currentSpringLength_);
    context.World.AddForceAtPosition(context.Body, force, point);
    return true;
}

float RaycastWheel::CalculateLateralFriction(const WheelStepContext& context) {
    const Vec3 p = context.World.PointVelocity(context.Body, transformData_.Position);
    const float f = engine::Dot(p, transformData_.Forward);
    const float s = engine::Dot(p, transformData_.Right);
    rpm_ = f * 9.55f / radius_;
    const float k = std::fabs(engine::Dot(transformData_.Up, gravity_));
    // A wheel sliding purely sideways has a huge ratio, so the curve's end value applies.
    const float ratio = std::fabs(s / (f + std::numeric_limits<float>::denorm_min()));
    const float c = config_.LateralFriction.Evaluate(std::isfinite(ratio) ? ratio : std::numeric_limits<float>::max());
    const float v = -(s >= 0.0f ? 1.0f : -1.0f) * k * c;
    // The cap fades grip out near zero sideways speed, where the sign flips: s = 0.1, k = 9.81 and
    // c = 3 give 29.4, cut to 0.98.
    const float limit = std::fabs(s) * k;
    return std::clamp(v, -limit, limit);
}

}  // namespace vehicle
