#pragma once

#include <string>
#include <vector>

#include "core/utilities/MinMaxFloat.h"
#include "engine/json/JsonRead.h"
#include "gameplay/abilities/JumpConfig.h"

namespace modes::deathskip {

// Death skip's own settings: the bar's track, rests and sweeps, its speed-up and hits, and
// how the bots wander and jump it.
struct DeathSkipGameModeConfig {
    core::utilities::MinMaxFloat MinMaxSkipPosition;  // world X where the bar turns round
    core::utilities::MinMaxFloat InitialDelay;        // s before the first sweep
    core::utilities::MinMaxFloat SkipMovementTime;    // s of each sweep
    core::utilities::MinMaxFloat SkipMovementSpeed;   // base units/s of each sweep
    core::utilities::MinMaxFloat SkipMovementCooldown;
    float SpeedUpMultiplier = 0.0f;  // units/s added per second of match time
    float SkipDamage = 0.0f;
    core::utilities::MinMaxFloat SkipKnockbackForce;  // acceleration given to a car hit, over one step
    core::utilities::MinMaxFloat MinMaxBotIdlePosition;  // bots' wander square on X and Z
    float IdlePointOffset = 10.0f;
    float SkipProximityCheckInterval = 0.1f;
    float JumpDistanceSeconds = 1.0f;
    gameplay::abilities::JumpConfig BotJumpConfig;

    // A range with Min above Max, a non-positive check interval, negative values: each
    // names its field.
    std::vector<std::string> Validate() const;
    // Reads the "DeathSkip" fields of a mode configuration object; then Validate().
    static DeathSkipGameModeConfig FromJson(const engine::json::Json& json, std::vector<std::string>& problems);
};

}  // namespace modes::deathskip
