#pragma once

#include <string>
#include <vector>

#include "engine/json/JsonRead.h"

namespace gameplay::abilities {

// How a car hops on the jump input. The player's settings sit in the mode's player config;
// bots that jump read a preset from config/jump/<id>.json.
struct JumpConfig {
    bool EnableJump = false;
    // Jumps allowed before the car touches ground again (the ground jump counts).
    int MaxJumpsCount = 1;
    // Seconds of scaled time between two jumps.
    float Cooldown = 0.1f;
    // Upward acceleration for one physics step, so every car hops alike whatever its mass.
    float Force = 750.0f;

    // Every problem found, each naming the field (prefixed by `field`) and its range.
    std::vector<std::string> Validate(const std::string& field = "JumpConfig") const;

    // Members missing from `json` keep their defaults; a member of the wrong type is a problem.
    static JumpConfig FromJson(const engine::json::Json& json, const std::string& field,
                               std::vector<std::string>& problems);
};

}  // namespace gameplay::abilities
