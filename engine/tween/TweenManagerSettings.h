#pragma once

#include <cstddef>

#include "engine/tween/Ease.h"

namespace engine::tween {

struct TweenManagerSettings {
    // Tweens and sequences alive at once before the pool grows (with a warning).
    std::size_t capacity = 200;
    // The ease of tweens left at Ease::Unset; sequences default to Linear.
    Ease defaultEase = Ease::OutQuad;
};

}  // namespace engine::tween
