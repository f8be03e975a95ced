#pragma once

#include "gameplay/bots/BotSteering.h"

namespace gameplay::bots {

// Drives straight at the target: reverses when it lies behind, brakes within
// √speed × StopDuration of it (the square root, as the bots were tuned), and arrives within
// DistanceTolerance.
class LineSteering final : public BotSteering {
public:
    using BotSteering::BotSteering;

    BotSteeringOutput Tick(const BotCarState& car, float deltaTime) override;

private:
    float moveDirection_ = 1.0f;
    float distanceToTarget_ = 0.0f;
    float steerInput_ = 0.0f;
};

}  // namespace gameplay::bots
