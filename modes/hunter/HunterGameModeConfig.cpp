/*
 * Loads and checks the mode's settings. FromJson fills a default config field by field, leaves the
 * nested shooter object to its own reader and ends with Validate, so reading problems come before
 * range problems in the shared list. A config is returned either way.
 */
#include "modes/hunter/HunterGameModeConfig.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace modes::hunter {

using engine::json::FindMember;
using engine::json::Json;
using engine::json::ReadFloat;

std::vector<std::string> HunterGameModeConfig::Validate() const {
    std::vector<std::string> out;
    if (!(std::isfinite(MatchTime) && MatchTime >= 0.0f)) out.push_back("HunterGameModeConfig.MatchTime: must be 0 or more");
    if (PlayerPrefab.empty()) out.push_back("HunterGameModeConfig.PlayerPrefab: must name a template");
    for (int axis = 0; axis < 3; ++axis) {
        // Equal bounds pass. A minimum of (0, 5, 0) with a maximum of (0, 3, 0) is reported for
        // axis 1.
        if (MinPlayerPosition[axis] > MaxPlayerPosition[axis]) {
            out.push_back(fmt::format("HunterGameModeConfig.MinPlayerPosition: above MaxPlayerPosition on axis {}", axis));
        }
    }
    // The prefix makes the nested findings carry their full path.
    for (std::string& problem : BombShooterConfig.Validate("HunterGameModeConfig.BombShooterConfig")) out.push_back(std::move(problem));
    return out;
}

HunterGameModeConfig HunterGameModeConfig::FromJson(const Json& json, const tiles::BombShooterConfig::LayerLookup& layers,
                                                    std::vector<std::string>& problems) {
    HunterGameModeConfig c;
    c.MatchTime = ReadFloat(json, "MatchTime", c.MatchTime);
    c.PlayerPrefab = engine::json::ReadString(json, "PlayerPrefab");
    c.PlayerSpawnPosition = gameplay::abilities::ReadVec3(json, "PlayerSpawnPosition", c.PlayerSpawnPosition,
                                            "HunterGameModeConfig.PlayerSpawnPosition", problems);
    c.MinPlayerPosition = gameplay::abilities::ReadVec3(json, "MinPlayerPosition", c.MinPlayerPosition,
                                          "HunterGameModeConfig.MinPlayerPosition", problems);
    c.MaxPlayerPosition = gameplay::abilities::ReadVec3(json, "MaxPlayerPosition", c.MaxPlayerPosition,
                                          "HunterGameModeConfig.MaxPlayerPosition", problems);
    // Without this member the shooter keeps its defaults, which Validate still checks.
    if (const Json* shooter = FindMember(json, "BombShooterConfig")) {
        c.BombShooterConfig =
            tiles::BombShooterConfig::FromJson(*shooter, layers, "HunterGameModeConfig.BombShooterConfig", problems);
    }
    // The member's name differs from the JSON key because MinTileFallHeight is already the
    // interface's method.
    c.MinTileFallHeightValue = ReadFloat(json, "MinTileFallHeight", c.MinTileFallHeightValue);
    for (std::string& problem : c.Validate()) problems.push_back(std::move(problem));
    return c;
}

}  // namespace modes::hunter
