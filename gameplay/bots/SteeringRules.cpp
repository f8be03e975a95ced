/*
 * Turns the car's pose and a goal into signed steer and throttle values. HeadingTo supplies
 * distance, angle and dot; a move-direction rule reduces the dot to +1 or -1, and that sign
 * multiplies steer and throttle, so one formula serves both directions of travel. BrakeInput is
 * the common braking rule: LineThrottle hands it the root of the speed, PathLastCornerThrottle the
 * speed itself. The functions keep no state.
 */
#include "gameplay/bots/SteeringRules.h"

#include <algorithm>
#include <cmath>

namespace gameplay::bots::steering {

engine::Vec3 Flat(const engine::Vec3& v) { return engine::Vec3{v.x, 0.0f, v.z}.Normalized(); }

Heading HeadingTo(const engine::Vec3& carPosition, const engine::Vec3& carForward, const engine::Vec3& carUp,
                  const engine::Vec3& goal) {
    // Slopes do not count in the angle and the dot, because both directions are flattened first;
    // the distance still includes height.
    const engine::Vec3 f = Flat(carForward);
    const engine::Vec3 g = Flat(goal - carPosition);
    return {engine::Distance(carPosition, goal), engine::SignedAngle(f, g, carUp), engine::Dot(f, g)};
}

float LineMoveDirection(const Heading& heading) { return heading.ForwardDot >= 0.0f ? 1.0f : -1.0f; }

float PathMoveDirection(const Heading& heading, float rearThreshold) {
    return heading.ForwardDot < rearThreshold ? -1.0f : 1.0f;
}

float Steer(const Heading& heading, float moveDirection, float maxTurnAngle, const InputLimits& limits) {
    // The negated comparison also catches a NaN limit.
    if (!(maxTurnAngle > 0.0f)) return 0.0f;
    return moveDirection * std::clamp(heading.Angle / maxTurnAngle, limits.MinSteer, limits.MaxSteer);
}

float BrakeInput(float distance, float speedTerm, float speed, float stopDuration, float moveDirection,
                 const InputLimits& limits) {
    const float r = stopDuration > 0.0f ? distance / stopDuration : 0.0f;
    if (!(r > 0.0f)) return speed > 0.0f ? moveDirection * limits.MinGas : 0.0f;
    // With an infinite r the quotient below would be NaN, so its limit of 1 is used.
    if (std::isinf(r)) return moveDirection * std::clamp(1.0f, limits.MinGas, limits.MaxGas);
    // Both callers arrive with r at or below the speed term, so the quotient is 0 or negative: r 8
    // and term 10 give -0.25.
    return moveDirection * std::clamp((r - speedTerm) / r, limits.MinGas, limits.MaxGas);
}

float LineThrottle(float distance, float speed, float stopDuration, float moveDirection, const InputLimits& limits) {
    const float speedTerm = std::sqrt(std::max(speed, 0.0f));
    if (distance > speedTerm * stopDuration) return moveDirection;
    return BrakeInput(distance, speedTerm, speed, stopDuration, moveDirection, limits);
}

float TurnSlowDown(float acceleration, float steerInput, float normalizedSpeed, const BotLogicConfig& config) {
    if (normalizedSpeed < config.SlowDownVelocityThreshold) return acceleration;
    const float s = std::fabs(steerInput) * config.TurnSlowDownMultiplier * normalizedSpeed;
    // Each sign has its own clamp range, so easing cannot flip drive into reverse.
    return acceleration > 0.0f ? std::clamp(acceleration - s, 0.0f, 1.0f) : std::clamp(acceleration + s, -1.0f, 0.0f);
}

float PathLastCornerThrottle(float distance, float speed, float normalizedSpeed, float steerInput,
                             float stopDuration, float moveDirection, const BotLogicConfig& config,
                             const InputLimits& limits) {
    if (distance > speed * stopDuration) {
        // TurnSlowDown knows nothing of the gas limits, hence the clamp here; BrakeInput below has
        // already applied them.
        return std::clamp(TurnSlowDown(moveDirection, steerInput, normalizedSpeed, config), limits.MinGas,
                          limits.MaxGas);
    }
    return TurnSlowDown(BrakeInput(distance, speed, speed, stopDuration, moveDirection, limits), steerInput,
                        normalizedSpeed, config);
}

}  // namespace gameplay::bots::steering
