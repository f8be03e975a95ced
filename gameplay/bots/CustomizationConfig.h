#pragma once

#include "engine/math/Color.h"

namespace gameplay::bots {

// The random look of a bot car.
struct CustomizationConfig {
    bool Enable = true;
    bool RandomGlassColor = false;
    bool RandomGlassAlpha = true;
    engine::Color DefaultGlassColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace gameplay::bots
