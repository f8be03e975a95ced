#pragma once

#include "engine/math/Color.h"

namespace gameplay::match {

// What happens to a car after a fall and after each respawn.
struct RespawnConfig {
    // A fall respawns the car instead of killing it.
    bool RespawnOnFall = false;
    // Run the ghost phase after each respawn.
    bool DisableCollisionOnRespawn = false;
    // Physics layer of the car during the ghost phase.
    int DisableCollisionLayer = 0;
    // Seconds.
    float DisableCollisionDuration = 3.0f;
    engine::Color DisableCollisionAnimationColor1{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color DisableCollisionAnimationColor2{0.0f, 1.0f, 0.0f, 1.0f};
    // Seconds of one blink leg from colour 1 to colour 2.
    float DisableCollisionAnimationDuration = 0.5f;
};

}  // namespace gameplay::match
