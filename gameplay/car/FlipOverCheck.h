#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "gameplay/bots/FlipOverConfig.h"

namespace gameplay::car {

// The player's flip rule: time lying tilted and slow, counted on unscaled time so a slowed
// or paused clock still rights the car.
class FlipOverCheck {
public:
    explicit FlipOverCheck(bots::FlipOverConfig config = {}) : config_(config) {}

    void SetConfig(const bots::FlipOverConfig& config) { config_ = config; }
    float TurnOverTime() const { return turnOverTime_; }

    // True when the car must be righted now (the timer then restarts from 0).
    bool Tick(float unscaledDeltaTime, float speed, const engine::Quat& rotation);

    // Raised 1.5 m straight up, pitch and yaw kept, roll 0.
    static void RightedPose(const engine::Vec3& position, const engine::Quat& rotation, engine::Vec3& outPosition,
                            engine::Quat& outRotation);

private:
    bots::FlipOverConfig config_;
    float turnOverTime_ = 0.0f;
};

}  // namespace gameplay::car
