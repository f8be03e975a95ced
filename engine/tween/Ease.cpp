#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine::tween {
namespace {

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float InSine(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float InCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
float InElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float c4 = 2.0f * kPi / 3.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

float Out(float t, float (*in)(float)) { return 1.0f - in(1.0f - t); }

float InBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return Out(t, InSine);
        case Ease::InOutSine: return InOut(t, InSine);
        case Ease::InQuad: return InQuad(t);
        case Ease::Unset:
        case Ease::OutQuad: return Out(t, InQuad);
        case Ease::InOutQuad: return InOut(t, InQuad);
        case Ease::InCubic: return InCubic(t);
        case Ease::OutCubic: return Out(t, InCubic);
        case Ease::InOutCubic: return InOut(t, InCubic);
        case Ease::InQuart: return InQuart(t);
        case Ease::OutQuart: return Out(t, InQuart);
        case Ease::InOutQuart: return InOut(t, InQuart);
        case Ease::InQuint: return InQuint(t);
        case Ease::OutQuint: return Out(t, InQuint);
        case Ease::InOutQuint: return InOut(t, InQuint);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : Out(t, InExpo);
        case Ease::InOutExpo: return InOut(t, InExpo);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return Out(t, InCirc);
        case Ease::InOutCirc: return InOut(t, InCirc);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return Out(t, InElastic);
        case Ease::InOutElastic: return InOut(t, InElastic);
        case Ease::InBack: return InBack(t, overshoot);
        case Ease::OutBack: return 1.0f - InBack(1.0f - t, overshoot);
        case Ease::InOutBack:
            return t < 0.5f ? InBack(t * 2.0f, overshoot * 1.525f) * 0.5f
                            : 1.0f - InBack((1.0f - t) * 2.0f, overshoot * 1.525f) * 0.5f;
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(t, InBounce);
    }
    return t;
}

}  // namespace engine::tween
