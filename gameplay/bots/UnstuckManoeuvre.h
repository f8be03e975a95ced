#pragma once

#include "core/utilities/RandomSource.h"
#include "gameplay/bots/BotLogicConfig.h"
#include "gameplay/bots/SteeringRules.h"

namespace gameplay::bots {

// The bots' way out of a wall: standing still (below UnstuckingSpeed squared) farther
// than UnstuckingDistance from the goal for over TimeToStartUnstucking seconds starts a
// reverse of UnstuckingTime seconds with one random fixed steer.
class UnstuckManoeuvre {
public:
    struct Output {
        bool Active = false;  // a manoeuvre runs (also on the frame it ends)
        float Throttle = 0.0f;
        float Steer = 0.0f;
    };

    // One frame of `deltaTime` game seconds.
    Output Update(float distanceToTarget, float speed, float deltaTime, const BotLogicConfig& config,
                  const steering::InputLimits& limits, core::utilities::RandomSource& random);

    bool IsUnstucking() const { return unstucking_; }
    float BlockedTime() const { return blockedTime_; }

private:
    float blockedTime_ = 0.0f;
    bool unstucking_ = false;
    float unstuckingTime_ = 0.0f;
    float unstuckingAngle_ = 0.0f;
};

}  // namespace gameplay::bots
