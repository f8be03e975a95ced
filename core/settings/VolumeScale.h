#pragma once

#include <algorithm>
#include <cmath>

namespace core::settings {

// Slider position 0..1 to mixer decibels and back. The slider value is held to 1e-5 .. 1,
// so 0 maps to -100 dB and 1 to 0 dB; a non-finite value counts as 0.
inline float DecibelsFromSliderValue(float value) {
    if (!std::isfinite(value)) value = 0.0f;
    return 20.0f * std::log10(std::clamp(value, 0.00001f, 1.0f));
}

inline float SliderValueFromDecibels(float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace core::settings
