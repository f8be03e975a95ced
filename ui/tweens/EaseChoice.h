#pragma once

#include <vector>

#include "engine/math/Vec2.h"
#include "engine/tween/Ease.h"

namespace ui::tweens {

// A designer's keyframed ease: (time, value) keys over 0..1, linear between keys.
struct CustomCurve {
    std::vector<engine::Vec2> keys;

    float Evaluate(float t) const;
};

// An ease as designer data store it: -1 picks the custom curve, 0 the library's default
// ease, anything else one of the standard shapes.
struct EaseChoice {
    static constexpr int kCustom = -1;

    int ease = 0;
    CustomCurve curve;

    bool IsCustom() const { return ease == kCustom; }
};

}  // namespace ui::tweens
