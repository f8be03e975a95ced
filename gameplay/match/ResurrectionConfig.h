#pragma once

namespace gameplay::match {

// The revive offer after the player's death.
struct ResurrectionConfig {
    bool EnableResurrection = true;
    // Seconds the offer stays open.
    float TimeBeforeDefeat = 5.0f;
    float TimeBeforeDeclineButton = 2.0f;
    int MaxResurrections = 1;
};

}  // namespace gameplay::match
