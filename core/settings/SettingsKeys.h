#pragma once

#include <string_view>

namespace core::settings {

// Save keys of the player's settings.
struct SettingsKeys {
    static constexpr std::string_view kMusicVolume = "Setting_Volume";
    static constexpr std::string_view kEffectsVolume = "Setting_Effects";
    static constexpr std::string_view kSensitivity = "Setting_Sensitivity";
    static constexpr std::string_view kGraphics = "Setting_Graphics";
    static constexpr std::string_view kShadows = "Setting_Shadows";
    static constexpr std::string_view kControls = "Setting_Controls";
    // Index into the display-language list; -1 follows the device.
    static constexpr std::string_view kLanguage = "Setting_Language";
};

}  // namespace core::settings
