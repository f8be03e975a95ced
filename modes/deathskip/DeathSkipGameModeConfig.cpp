#include "modes/deathskip/DeathSkipGameModeConfig.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace modes::deathskip {
namespace {

using engine::json::FindMember;
using engine::json::Json;
using engine::json::ReadFloat;

core::utilities::MinMaxFloat ReadRange(const Json& object, std::string_view key, const std::string& field,
                                       std::vector<std::string>& problems) {
    const Json* value = FindMember(object, key);
    if (!value) return {};
    if (value->is_number()) return core::utilities::MinMaxFloat(value->get<float>());
    if (value->is_object()) return {ReadFloat(*value, "Min"), ReadFloat(*value, "Max")};
    problems.push_back(field + ": must be a number or {\"Min\", \"Max\"}");
    return {};
}

void CheckRange(std::vector<std::string>& out, const char* field, const core::utilities::MinMaxFloat& range,
                bool nonNegative) {
    if (!(std::isfinite(range.Min) && std::isfinite(range.Max)) || range.Min > range.Max ||
        (nonNegative && range.Min < 0.0f)) {
        out.push_back(fmt::format("DeathSkipGameModeConfig.{} = [{}, {}]: must be finite with {}Min <= Max", field,
                                  range.Min, range.Max, nonNegative ? "0 <= " : ""));
    }
}

void CheckNonNegative(std::vector<std::string>& out, const char* field, float value) {
    if (!(std::isfinite(value) && value >= 0.0f)) {
        out.push_back(fmt::format("DeathSkipGameModeConfig.{} = {}: must be a finite number of 0 or more", field, value));
    }
}

}  // namespace

std::vector<std::string> DeathSkipGameModeConfig::Validate() const {
    std::vector<std::string> out;
    CheckRange(out, "MinMaxSkipPosition", MinMaxSkipPosition, false);
    CheckRange(out, "InitialDelay", InitialDelay, true);
    CheckRange(out, "SkipMovementTime", SkipMovementTime, true);
    CheckRange(out, "SkipMovementSpeed", SkipMovementSpeed, true);
    CheckRange(out, "SkipMovementCooldown", SkipMovementCooldown, true);
    CheckRange(out, "SkipKnockbackForce", SkipKnockbackForce, true);
    CheckRange(out, "MinMaxBotIdlePosition", MinMaxBotIdlePosition, false);
    CheckNonNegative(out, "SpeedUpMultiplier", SpeedUpMultiplier);
    CheckNonNegative(out, "SkipDamage", SkipDamage);
    CheckNonNegative(out, "IdlePointOffset", IdlePointOffset);
    CheckNonNegative(out, "JumpDistanceSeconds", JumpDistanceSeconds);
    for (std::string& problem : BotJumpConfig.Validate("DeathSkipGameModeConfig.BotJumpConfig")) out.push_back(std::move(problem));
    if (!(std::isfinite(SkipProximityCheckInterval) && SkipProximityCheckInterval > 0.0f)) {
        out.push_back(fmt::format("DeathSkipGameModeConfig.SkipProximityCheckInterval = {}: must be above 0",
                                  SkipProximityCheckInterval));
    }
    return out;
}

DeathSkipGameModeConfig DeathSkipGameModeConfig::FromJson(const Json& json, std::vector<std::string>& problems) {
    DeathSkipGameModeConfig c;
    const std::string p = "DeathSkipGameModeConfig.";
    c.MinMaxSkipPosition = ReadRange(json, "MinMaxSkipPosition", p + "MinMaxSkipPosition", problems);
    c.InitialDelay = ReadRange(json, "InitialDelay", p + "InitialDelay", problems);
    c.SkipMovementTime = ReadRange(json, "SkipMovementTime", p + "SkipMovementTime", problems);
    c.SkipMovementSpeed = ReadRange(json, "SkipMovementSpeed", p + "SkipMovementSpeed", problems);
    c.SkipMovementCooldown = ReadRange(json, "SkipMovementCooldown", p + "SkipMovementCooldown", problems);
    c.SpeedUpMultiplier = ReadFloat(json, "SpeedUpMultiplier", c.SpeedUpMultiplier);
    c.SkipDamage = ReadFloat(json, "SkipDamage", c.SkipDamage);
    c.SkipKnockbackForce = ReadRange(json, "SkipKnockbackForce", p + "SkipKnockbackForce", problems);
    c.MinMaxBotIdlePosition = ReadRange(json, "MinMaxBotIdlePosition", p + "MinMaxBotIdlePosition", problems);
    c.IdlePointOffset = ReadFloat(json, "IdlePointOffset", c.IdlePointOffset);
    c.SkipProximityCheckInterval = ReadFloat(json, "SkipProximityCheckInterval", c.SkipProximityCheckInterval);
    c.JumpDistanceSeconds = ReadFloat(json, "JumpDistanceSeconds", c.JumpDistanceSeconds);
    if (const Json* jump = FindMember(json, "BotJumpConfig")) {
        c.BotJumpConfig = gameplay::abilities::JumpConfig::FromJson(*jump, p + "BotJumpConfig", problems);
    }
    for (std::string& problem : c.Validate()) problems.push_back(std::move(problem));
    return c;
}

}  // namespace modes::deathskip
