/*
 * Reads the mode's settings from JSON and checks them. FromJson starts from the struct's defaults,
 * overwrites them field by field and then runs Validate on the result, so defaults and read values
 * pass the same checks. Problems are collected as text, not thrown, and the caller decides what to
 * do with them.
 */
#include "modes/minearena/MineArenaGameModeConfig.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace modes::minearena {

std::vector<std::string> MineArenaGameModeConfig::Validate() const {
    std::vector<std::string> out;
    if (PathUpdateFrames < 1) {
        out.push_back(fmt::format("MineArenaGameModeConfig.PathUpdateFrames = {}: must be 1 or more", PathUpdateFrames));
    }
    // Pairs each name with its value so that one check covers all the float settings and its
    // message can name the field.
    for (const auto& [field, value] :
         {std::pair{"MineCloseRange", MineCloseRange}, std::pair{"MaxPointRadius", MaxPointRadius},
          std::pair{"IdlePointRadius", IdlePointRadius}, std::pair{"BaseMineSpeed", BaseMineSpeed},
          std::pair{"MineSpeedIncrement", MineSpeedIncrement}, std::pair{"MineDamage", MineDamage},
          std::pair{"MineKnockbackForce", MineKnockbackForce}, std::pair{"BounceAngle", BounceAngle},
          std::pair{"MineRotationSpeed", MineRotationSpeed}}) {
        // Zero passes, while -1, NaN and infinity are refused.
        if (!(std::isfinite(value) && value >= 0.0f)) {
            out.push_back(fmt::format("MineArenaGameModeConfig.{} = {}: must be a finite number of 0 or more", field, value));
        }
    }
    return out;
}

MineArenaGameModeConfig MineArenaGameModeConfig::FromJson(const engine::json::Json& json, std::vector<std::string>& problems) {
    using engine::json::ReadFloat;
    MineArenaGameModeConfig c;
    // The default already in the field is passed along as the fallback.
    c.PathUpdateFrames = engine::json::ReadInt(json, "PathUpdateFrames", c.PathUpdateFrames);
    c.MineCloseRange = ReadFloat(json, "MineCloseRange", c.MineCloseRange);
    c.MaxPointRadius = ReadFloat(json, "MaxPointRadius", c.MaxPointRadius);
    c.IdlePointRadius = ReadFloat(json, "IdlePointRadius", c.IdlePointRadius);
    c.BaseMineSpeed = ReadFloat(json, "BaseMineSpeed", c.BaseMineSpeed);
    c.MineSpeedIncrement = ReadFloat(json, "MineSpeedIncrement", c.MineSpeedIncrement);
    c.MineDamage = ReadFloat(json, "MineDamage", c.MineDamage);
    c.MineKnockbackForce = ReadFloat(json, "MineKnockbackForce", c.MineKnockbackForce);
    c.BounceAngle = ReadFloat(json, "BounceAngle", c.BounceAngle);
    c.MineRotationSpeed = ReadFloat(json, "MineRotationSpeed", c.MineRotationSpeed);
    // Appends, so problems the caller gathered earlier stay in the list. The settings are returned
    // even when invalid; the caller must look at the list before using them.
    for (std::string& problem : c.Validate()) problems.push_back(std::move(problem));
    return c;
}

}  // namespace modes::minearena
