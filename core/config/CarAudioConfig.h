#pragma once

#include <string>

namespace core::config {

struct CarAudioConfig {
    // Asset id of the engine loop clip.
    std::string EngineAudioClip;
    // Mixer group the engine sound plays on.
    std::string AudioMixerGroup = "Effects";
    // Metres; the positional engine sound is silent beyond it.
    float MaxEngineDistance = 0.0f;
};

}  // namespace core::config
