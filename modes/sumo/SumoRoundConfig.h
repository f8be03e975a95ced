#pragma once

#include "core/utilities/MinMaxFloat.h"

namespace modes::sumo {

// One round: the zone's scale and the round's length are drawn from these ranges.
struct SumoRoundConfig {
    core::utilities::MinMaxFloat SafeZoneDiameter;
    core::utilities::MinMaxFloat RoundDuration;  // seconds
};

}  // namespace modes::sumo
