#pragma once

#include <string>
#include <vector>

#include "engine/json/JsonRead.h"
#include "modes/colortiles/ColorTileConfig.h"
#include "modes/colortiles/ColorTilesRoundConfig.h"

namespace modes::colortiles {

// Colour tiles' own settings: the colours, the phase lengths and the round entries.
struct ColorTilesGameModeConfig {
    std::vector<ColorTileConfig> TileConfigs;  // at least one
    float TimeBetweenRounds = 5.0f;
    float TimeBeforeColorReveal = 3.0f;
    float TimeOfHiddenTiles = 2.0f;
    std::vector<ColorTilesRoundConfig> RoundConfigs;  // ascending RoundId, the first 0

    // A first RoundId other than 0, a ColorsCount below 1, no colours: each problem names
    // its field.
    std::vector<std::string> Validate() const;
    // Reads the "ColorTiles" fields of a mode configuration object; unreadable values keep
    // their defaults and are reported, then the Validate() findings follow.
    static ColorTilesGameModeConfig FromJson(const engine::json::Json& json, std::vector<std::string>& problems);
};

}  // namespace modes::colortiles
