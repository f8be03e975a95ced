#pragma once

#include <string>
#include <vector>

#include "core/localization/LocalizedString.h"

namespace core::config {

// Audio mixer, graphics option names and the camera sensitivity range of the settings.
struct SettingsConfig {
    // Asset id of the mixer whose "MusicVolume" and "SfxVolume" parameters the volumes drive.
    std::string AudioMixer = "main";
    // One name per graphics quality level of the renderer, lowest first.
    std::vector<localization::LocalizedString> GraphicsQualityOptions;
    float MinCameraSensitivity = 0.01f;
    float MaxCameraSensitivity = 3.0f;
};

}  // namespace core::config
