#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace gameplay::bots {

// Thresholds of the upside-down recovery, shared by bot cars and the player's cars.
struct FlipOverConfig {
    // Kept with the settings; the player's recovery lifts by a fixed 1.5 m.
    float TeleportHeight = 2.0f;
    // Impulse given to a bot car when it is flipped back, world axes.
    engine::Vec3 FlipForce{0.0f, 500.0f, 0.0f};
    // Impulse torque per degree of roll, car axes.
    engine::Vec3 FlipTorque{0.0f, 0.0f, 1000.0f};
    // Seconds lying tilted and slow before the recovery.
    float TimeBeforeFlip = 3.0f;
    // Below this speed (m/s) the car counts as stuck.
    float VelocityThreshold = 10.0f;
    // Above this tilt (degrees between world up and car up) the car counts as overturned.
    float AngleThreshold = 75.0f;

    // Every problem found, each naming the field (prefixed by `field`) and its range.
    std::vector<std::string> Validate(const std::string& field = "FlipOverConfig") const;
};

}  // namespace gameplay::bots
