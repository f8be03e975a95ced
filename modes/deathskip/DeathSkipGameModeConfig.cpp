/*
 * Reads the mode's settings from JSON and checks them, collecting every problem found instead of
 * stopping at the first. FromJson fills a default-built struct, then runs Validate on the result
 * and appends its findings to the caller's list. The settings are returned even when problems were
 * found, so the caller must look at the list before using them.
 */
#include "modes/deathskip/DeathSkipGameModeConfig.h"

#include <cmath>

#include "gameplay/bots/ConfigProblems.h"

namespace modes::deathskip {
namespace {

using engine::json::FindMember;
using engine::json::Json;
using engine::json::ReadFloat;
using gameplay::bots::ConfigProblems;
using MinBound = ConfigProblems::MinBound;

// Put before a field's name in messages, as in "DeathSkipGameModeConfig.SkipDamage".
const std::string kPrefix = "DeathSkipGameModeConfig.";

}  // namespace

std::vector<std::string> DeathSkipGameModeConfig::Validate() const {
    std::vector<std::string> out;
    // Writes into out, so its findings and those pushed directly end up in one list.
    ConfigProblems problems(out);
    // World coordinates may be negative, so only the order of the ends matters: -20 to 20 is a
    // valid track. Times, speeds and forces below must also not start below zero.
    problems.CheckMinMax(kPrefix + "MinMaxSkipPosition", MinMaxSkipPosition, MinBound::Any);
    problems.CheckMinMax(kPrefix + "InitialDelay", InitialDelay, MinBound::NonNegative);
    problems.CheckMinMax(kPrefix + "SkipMovementTime", SkipMovementTime, MinBound::NonNegative);
    problems.CheckMinMax(kPrefix + "SkipMovementSpeed", SkipMovementSpeed, MinBound::NonNegative);
    problems.CheckMinMax(kPrefix + "SkipMovementCooldown", SkipMovementCooldown, MinBound::NonNegative);
    problems.CheckMinMax(kPrefix + "SkipKnockbackForce", SkipKnockbackForce, MinBound::NonNegative);
    problems.CheckMinMax(kPrefix + "MinMaxBotIdlePosition", MinMaxBotIdlePosition, MinBound::Any);
    problems.CheckNonNegative(kPrefix + "SpeedUpMultiplier", SpeedUpMultiplier);
    problems.CheckNonNegative(kPrefix + "SkipDamage", SkipDamage);
    problems.CheckNonNegative(kPrefix + "IdlePointOffset", IdlePointOffset);
    problems.CheckNonNegative(kPrefix + "JumpDistanceSeconds", JumpDistanceSeconds);
    // The jump settings check themselves; the given path makes their messages point to the nested
    // object.
    for (std::string& problem : BotJumpConfig.Validate("DeathSkipGameModeConfig.BotJumpConfig")) out.push_back(std::move(problem));
    // Zero is refused here, unlike in the checks above, because the bots' proximity timer restarts
    // with this interval. Written as a negated condition with isfinite, it also catches NaN and
    // infinity.
    if (!(std::isfinite(SkipProximityCheckInterval) && SkipProximityCheckInterval > 0.0f)) {
        problems.Add("DeathSkipGameModeConfig.SkipProximityCheckInterval = {}: must be above 0", SkipProximityCheckInterval);
    }
    return out;
}

DeathSkipGameModeConfig DeathSkipGameModeConfig::FromJson(const Json& json, std::vector<std::string>& problems) {
    DeathSkipGameModeConfig c;
    const std::string& p = kPrefix;
    // Adds to the caller's list, so entries already there are kept.
    ConfigProblems reader(problems);
    c.MinMaxSkipPosition = reader.ReadMinMax(json, "MinMaxSkipPosition", p + "MinMaxSkipPosition");
    c.InitialDelay = reader.ReadMinMax(json, "InitialDelay", p + "InitialDelay");
    c.SkipMovementTime = reader.ReadMinMax(json, "SkipMovementTime", p + "SkipMovementTime");
    c.SkipMovementSpeed = reader.ReadMinMax(json, "SkipMovementSpeed", p + "SkipMovementSpeed");
    c.SkipMovementCooldown = reader.ReadMinMax(json, "SkipMovementCooldown", p + "SkipMovementCooldown");
    // The field's current value is the fallback, so the defaults live only in the struct: without
    // an "IdlePointOffset" member the offset stays 10.
    c.SpeedUpMultiplier = ReadFloat(json, "SpeedUpMultiplier", c.SpeedUpMultiplier);
    c.SkipDamage = ReadFloat(json, "SkipDamage", c.SkipDamage);
    c.SkipKnockbackForce = reader.ReadMinMax(json, "SkipKnockbackForce", p + "SkipKnockbackForce");
    c.MinMaxBotIdlePosition = reader.ReadMinMax(json, "MinMaxBotIdlePosition", p + "MinMaxBotIdlePosition");
    c.IdlePointOffset = ReadFloat(json, "IdlePointOffset", c.IdlePointOffset);
    c.SkipProximityCheckInterval = ReadFloat(json, "SkipProximityCheckInterval", c.SkipProximityCheckInterval);
    c.JumpDistanceSeconds = ReadFloat(json, "JumpDistanceSeconds", c.JumpDistanceSeconds);
    // Optional: without this member the jump settings keep their defaults, which Validate still
    // checks below.
    if (const Json* jump = FindMember(json, "BotJumpConfig")) {
        c.BotJumpConfig = gameplay::abilities::JumpConfig::FromJson(*jump, p + "BotJumpConfig", problems);
    }
    // Runs last, on the finished struct, so defaults are held to the same rules as values read
    // from the file.
    for (std::string& problem : c.Validate()) problems.push_back(std::move(problem));
    return c;
}

}  // namespace modes::deathskip
