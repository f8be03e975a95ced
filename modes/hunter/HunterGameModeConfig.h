#pragma once

#include <string>
#include <vector>

#include "engine/json/JsonRead.h"
#include "engine/math/Vec3.h"
#include "modes/tiles/BombConfig.h"
#include "modes/tiles/ITileDestructionConfig.h"

namespace modes::hunter {

// Hunter's own settings (the "Hunter" member of its mode configuration).
struct HunterGameModeConfig final : public tiles::ITileDestructionConfig {
    float MatchTime = 0.0f;       // seconds; reaching it is a defeat
    std::string PlayerPrefab;     // template of the hunter craft (a HunterPlayerView)
    engine::Vec3 PlayerSpawnPosition{0.0f, 75.0f, 0.0f};
    engine::Vec3 MinPlayerPosition;  // keyboard movement bounds
    engine::Vec3 MaxPlayerPosition;
    tiles::BombShooterConfig BombShooterConfig;
    float MinTileFallHeightValue = -1500.0f;

    float MinTileFallHeight() const override { return MinTileFallHeightValue; }

    std::vector<std::string> Validate() const;
    static HunterGameModeConfig FromJson(const engine::json::Json& json, const tiles::BombShooterConfig::LayerLookup& layers,
                                         std::vector<std::string>& problems);
};

}  // namespace modes::hunter
