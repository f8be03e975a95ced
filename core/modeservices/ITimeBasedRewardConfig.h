#pragma once

#include "core/utilities/MinMaxFloat.h"

namespace core::modeservices {

// The match reward of the race modes, paid by finishing time.
class ITimeBasedRewardConfig {
public:
    virtual ~ITimeBasedRewardConfig() = default;
    // Currency paid on a defeat.
    virtual float DefeatReward() const = 0;
    // Currency: Max for the fastest finish, Min for the slowest.
    virtual utilities::MinMaxFloat MinMaxReward() const = 0;
    // Game-time seconds: the full reward up to Max, only the minimum from Min on (so designers
    // set Max below Min).
    virtual utilities::MinMaxFloat MinMaxRewardTime() const = 0;
};

}  // namespace core::modeservices
