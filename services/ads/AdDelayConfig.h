#pragma once

#include "services/ads/AdIntervalType.h"

namespace services::ads {

// Where the first ad and every later ad may come: seconds of real time or matches played.
struct AdDelayConfig {
    float InitialDelay = 0.0f;
    AdIntervalType InitialDelayType = AdIntervalType::Time;
    float Delay = 0.0f;
    AdIntervalType DelayType = AdIntervalType::Time;
};

}  // namespace services::ads
