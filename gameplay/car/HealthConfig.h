#pragma once

#include <stdexcept>
#include <string>

namespace gameplay::car {

// A car's hit points. Designer data: a mode's player settings or a car's own override.
struct HealthConfig {
    float StartingHealth = 100.0f;
    float MaxHealth = 100.0f;
    float MinHealth = 0.0f;
    bool IsVulnerableOnStart = true;
    // Seconds of protection after a hit.
    float InvulnerabilityTime = 1.0f;

    // Throws std::invalid_argument naming the field.
    void Validate() const {
        if (!(MaxHealth > MinHealth)) throw std::invalid_argument("HealthConfig.MaxHealth must be above MinHealth");
        if (!(StartingHealth > MinHealth && StartingHealth <= MaxHealth))
            throw std::invalid_argument("HealthConfig.StartingHealth must lie in (MinHealth, MaxHealth]");
        if (!(InvulnerabilityTime >= 0.0f)) throw std::invalid_argument("HealthConfig.InvulnerabilityTime must be >= 0");
    }
};

}  // namespace gameplay::car
