#pragma once

#include <algorithm>
#include <cmath>

namespace engine::audio {

// Gain for a level in decibels: 10^(dB/20); -6 dB is about half the amplitude. Levels above
// +20 dB are held there so a bad setting cannot blow up the output.
inline float DecibelsToGain(float decibels) { return std::pow(10.0f, std::min(decibels, 20.0f) / 20.0f); }

}  // namespace engine::audio
