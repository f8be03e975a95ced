#pragma once

#include <functional>

namespace engine::tween {

// Standard easing shapes. The numbering is stable because designer data store it:
// Unset (0) takes the manager's default ease.
enum class Ease {
    Unset = 0,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// A keyframed curve or any other shape: normalised time 0..1 in, eased fraction out.
using EaseCurve = std::function<float(float)>;

inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased fraction of t (0..1). Every ease gives 0 at 0 and 1 at 1; Back and Elastic
// overshoot in between. `overshoot` only affects the Back eases. Unset evaluates as OutQuad.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine::tween
