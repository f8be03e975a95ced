#pragma once

#include <string>
#include <vector>

#include "engine/json/JsonRead.h"

namespace modes::minearena {

// Mine arena's own settings: the mines' speed, spin, bounce and hits, and how the bots
// wander and look out for mines.
struct MineArenaGameModeConfig {
    int PathUpdateFrames = 5;       // a bot looks at the mines every this many frames; 1 or more
    float MineCloseRange = 15.0f;   // a mine nearer than this to a bot or its target is near
    float MaxPointRadius = 36.0f;   // bots' destinations stay this close to the origin
    float IdlePointRadius = 7.5f;   // radius of a bot's next wander step
    float BaseMineSpeed = 10.0f;    // units/s
    float MineSpeedIncrement = 2.0f;
    float MineDamage = 40.0f;
    float MineKnockbackForce = 10.0f;  // acceleration given to a car hit, m/s² over one step
    float BounceAngle = 60.0f;         // degrees either side of the heading to the centre
    float MineRotationSpeed = 1.0f;    // degrees/s about each axis

    // Each problem names its field.
    std::vector<std::string> Validate() const;
    // Reads the "MineArena" fields of a mode configuration object; then Validate().
    static MineArenaGameModeConfig FromJson(const engine::json::Json& json, std::vector<std::string>& problems);
};

}  // namespace modes::minearena
