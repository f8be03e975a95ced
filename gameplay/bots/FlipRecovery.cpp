/*
 * Times how long a car lies tilted and slow, then returns a single kick for the caller to apply.
 */
#include "gameplay/bots/FlipRecovery.h"

namespace gameplay::bots {

float FlipRecovery::SignedTilt(const engine::Vec3& carUp, const engine::Vec3& carForward) {
    const engine::Vec3 up = engine::Vec3::Up();
    const float tilt = engine::Angle(up, carUp);
    return engine::Dot(carForward, engine::Cross(up, carUp)) < 0.0f ? -tilt : tilt;
}

FlipRecovery::Kick FlipRecovery::Update(float speed, const engine::Vec3& carUp, const engine::Vec3& carForward,
                                        float deltaTime, const FlipOverConfig& config) {
    // Tested before this frame's state, so the kick comes one frame after the limit is passed,
    // even if the car has just recovered.
    if (turnOverTime_ > config.TimeBeforeFlip) {
        turnOverTime_ = 0.0f;
        // The minus rolls against the tilt: at 90 degrees, a z torque of 1000 becomes -90000.
        return {true, config.FlipForce, config.FlipTorque * -SignedTilt(carUp, carForward)};
    }
    if (speed < config.VelocityThreshold && engine::Angle(engine::Vec3::Up(), carUp) > config.AngleThreshold) {
        turnOverTime_ += deltaTime;
    } else {
        turnOverTime_ = 0.0f;
    }
    return {};
}

}  // namespace gameplay::bots
