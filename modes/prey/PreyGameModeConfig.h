#pragma once

#include <string>
#include <vector>

#include "engine/json/JsonRead.h"
#include "engine/math/Vec3.h"
#include "modes/tiles/BombConfig.h"
#include "modes/tiles/ITileDestructionConfig.h"

namespace modes::prey {

// Prey's own settings (the "Prey" member of its mode configuration).
struct PreyGameModeConfig final : public tiles::ITileDestructionConfig {
    float MatchTimeSeconds = 0.0f;  // surviving this long is a victory
    std::string HunterBotPrefab;    // template of the computer hunter (a HunterBotView)
    engine::Vec3 HunterBotSpawnPosition;
    float HunterSpeed = 0.0f;       // m/s
    float MinShootDistance = 0.0f;  // the drop distance is drawn in Min..Max
    float MaxShootDistance = 0.0f;
    tiles::BombShooterConfig BombShooterConfig;
    float MinTileFallHeightValue = -1500.0f;

    float MinTileFallHeight() const override { return MinTileFallHeightValue; }

    std::vector<std::string> Validate() const;
    static PreyGameModeConfig FromJson(const engine::json::Json& json, const tiles::BombShooterConfig::LayerLookup& layers,
                                       std::vector<std::string>& problems);
};

}  // namespace modes::prey
