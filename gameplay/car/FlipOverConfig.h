#pragma once

#include <stdexcept>

namespace gameplay::car {

// When a car lying on its side or roof is put back on its wheels.
struct FlipOverConfig {
    // Seconds of real time the car must lie tilted and slow.
    float TimeBeforeFlip = 3.0f;
    // m/s; slower than this counts as stuck.
    float VelocityThreshold = 10.0f;
    // Degrees between world up and the car's up beyond which it counts as tilted.
    float AngleThreshold = 75.0f;
    // Metres; used by the bots' recovery.
    float TeleportHeight = 1.5f;

    void Validate() const {
        if (!(TimeBeforeFlip >= 0.0f)) throw std::invalid_argument("FlipOverConfig.TimeBeforeFlip must be >= 0");
        if (!(VelocityThreshold >= 0.0f)) throw std::invalid_argument("FlipOverConfig.VelocityThreshold must be >= 0");
        if (!(AngleThreshold >= 0.0f && AngleThreshold <= 180.0f))
            throw std::invalid_argument("FlipOverConfig.AngleThreshold must lie in [0, 180]");
    }
};

}  // namespace gameplay::car
