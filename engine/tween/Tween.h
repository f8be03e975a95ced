#pragma once

#include "engine/tween/TweenControl.h"

namespace engine::tween {

// Handle to a single tween, made by TweenManager.
class Tween : public TweenControl<Tween> {
public:
    using TweenControl::TweenControl;
};

}  // namespace engine::tween
