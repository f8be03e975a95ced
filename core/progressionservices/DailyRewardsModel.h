#pragma once

#include <string>

#include "engine/events/Event.h"
#include "engine/json/DateTime.h"

namespace core::progressionservices {

// Stand-in for the daily rewards until that feature lands: only the claim event the core saves.
class DailyRewardsModel {
public:
    // Next claim time, the claimed day number and the claimed reward's id.
    engine::Event<const engine::json::DateTime&, int, const std::string&> DailyRewardInfoUpdated;
};

// Stand-in for the fortune wheel: only the event of its next spin time.
class FortuneWheelModel {
public:
    engine::Event<const engine::json::DateTime&> NextWheelSpinTimeUpdated;
};

}  // namespace core::progressionservices
