#pragma once

#include <string>
#include <vector>

#include "core/utilities/MinMaxFloat.h"
#include "engine/json/JsonRead.h"
#include "modes/sumo/SumoRoundConfig.h"

namespace modes::sumo {

// Sumo's own settings: the rounds, the pauses between them, the final shrink, the HUD
// prompts' time and how the bots drive to the zone and push.
struct SumoGameModeConfig {
    std::vector<SumoRoundConfig> RoundConfigs;  // in order; at least one
    core::utilities::MinMaxFloat TimeBetweenRounds;
    float InstantDeathRoundDuration = 15.0f;  // seconds of the final shrink
    float TextsDuration = 3.0f;               // seconds a HUD prompt stays
    float NormalStopDuration = 2.0f;
    float PushStopDuration = 0.25f;
    float NormalMaxAcceleration = 0.5f;
    float PushMaxAcceleration = 1.0f;

    // A mode without rounds is refused: every problem names its field.
    std::vector<std::string> Validate() const;
    // Reads the Sumo fields of a mode configuration object; unreadable values keep their
    // defaults and are reported, then the Validate() findings follow.
    static SumoGameModeConfig FromJson(const engine::json::Json& json, std::vector<std::string>& problems);
};

}  // namespace modes::sumo
