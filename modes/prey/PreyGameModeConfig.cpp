/*
 * Reads and checks the Prey mode's settings. FromJson fills a default config from the object,
 * hands the nested shooter part to its own reader and finishes with Validate. Both stages add to
 * the same problem list, and the config comes back either way, so the caller must check the list
 * before using it.
 */
#include "modes/prey/PreyGameModeConfig.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace modes::prey {

using engine::json::FindMember;
using engine::json::Json;
using engine::json::ReadFloat;

std::vector<std::string> PreyGameModeConfig::Validate() const {
    std::vector<std::string> out;
    // Written as a negated condition with isfinite, so NaN and infinity are refused along with
    // negative values.
    if (!(std::isfinite(MatchTimeSeconds) && MatchTimeSeconds >= 0.0f))
        out.push_back("PreyGameModeConfig.MatchTimeSeconds: must be 0 or more");
    if (HunterBotPrefab.empty()) out.push_back("PreyGameModeConfig.HunterBotPrefab: must name a template");
    if (!(std::isfinite(HunterSpeed) && HunterSpeed >= 0.0f)) out.push_back("PreyGameModeConfig.HunterSpeed: must be 0 or more");
    // Equal bounds are allowed and give a fixed drop distance; 12 and 8 are refused because the
    // minimum is above the maximum.
    if (!(std::isfinite(MinShootDistance) && std::isfinite(MaxShootDistance) && MinShootDistance >= 0.0f &&
          MinShootDistance <= MaxShootDistance)) {
        out.push_back(fmt::format("PreyGameModeConfig.MinShootDistance/MaxShootDistance = {}/{}: must be finite with 0 <= Min <= Max",
                                  MinShootDistance, MaxShootDistance));
    }
    // The prefix is passed down so that the shooter's problems can name their place in this
    // config.
    for (std::string& problem : BombShooterConfig.Validate("PreyGameModeConfig.BombShooterConfig")) out.push_back(std::move(problem));
    return out;
}

PreyGameModeConfig PreyGameModeConfig::FromJson(const Json& json, const tiles::BombShooterConfig::LayerLookup& layers,
                                                std::vector<std::string>& problems) {
    PreyGameModeConfig c;
    c.MatchTimeSeconds = ReadFloat(json, "MatchTimeSeconds", c.MatchTimeSeconds);
    // Unlike the numbers, no default is passed here; an empty name is reported by Validate.
    c.HunterBotPrefab = engine::json::ReadString(json, "HunterBotPrefab");
    c.HunterBotSpawnPosition = gameplay::abilities::ReadVec3(json, "HunterBotSpawnPosition", c.HunterBotSpawnPosition,
                                               "PreyGameModeConfig.HunterBotSpawnPosition", problems);
    c.HunterSpeed = ReadFloat(json, "HunterSpeed", c.HunterSpeed);
    c.MinShootDistance = ReadFloat(json, "MinShootDistance", c.MinShootDistance);
    c.MaxShootDistance = ReadFloat(json, "MaxShootDistance", c.MaxShootDistance);
    // If the member is absent the shooter keeps its default settings, which Validate still checks
    // below.
    if (const Json* shooter = FindMember(json, "BombShooterConfig")) {
        c.BombShooterConfig =
            tiles::BombShooterConfig::FromJson(*shooter, layers, "PreyGameModeConfig.BombShooterConfig", problems);
    }
    c.MinTileFallHeightValue = ReadFloat(json, "MinTileFallHeight", c.MinTileFallHeightValue);
    // Runs after all fields are set, since the distance check needs both bounds.
    for (std::string& problem : c.Validate()) problems.push_back(std::move(problem));
    return c;
}

}  // namespace modes::prey
