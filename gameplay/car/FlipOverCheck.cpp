/*
 * Times how long a car stays tilted and slow, and computes the pose that rights it.
 */
#include "gameplay/car/FlipOverCheck.h"

#include <algorithm>
#include <cmath>

namespace gameplay::car {

namespace {
constexpr float kLiftMetres = 1.5f;
constexpr float kRadToDeg = 57.29577951308232f;
}  // namespace

bool FlipOverCheck::Tick(float unscaledDeltaTime, float speed, const engine::Quat& rotation) {
    // Tested before this tick's time is added: with a limit of 3 and ticks of 1 s, the fourth
    // reaches 4 and the fifth returns true, whatever the pose is by then.
    if (turnOverTime_ > config_.TimeBeforeFlip) {
        turnOverTime_ = 0.0f;
        return true;
    }
    const engine::Vec3 up = rotation * engine::Vec3::Up();
    // Rounding can push up.y just past 1, where acos gives NaN.
    const float cosine = std::clamp(up.y, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * kRadToDeg;
    if (speed < config_.VelocityThreshold && angle > config_.AngleThreshold) {
        turnOverTime_ += unscaledDeltaTime;
    } else {
        turnOverTime_ = 0.0f;
    }
    return false;
}

void FlipOverCheck::RightedPose(const engine::Vec3& position, const engine::Quat& rotation, engine::Vec3& outPosition,
                                engine::Quat& outRotation) {
    outPosition = position + engine::Vec3::Up() * kLiftMetres;
    const engine::Vec3 euler = rotation.EulerAngles();
    outRotation = engine::Quat::Euler({euler.x, euler.y, 0.0f});
}

}  // namespace gameplay::car
