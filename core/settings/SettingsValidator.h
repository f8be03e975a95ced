#pragma once

#include <array>

#include "core/Data.h"
#include "core/config/ControlsConfig.h"
#include "core/sdk/Language.h"
#include "engine/render/QualitySettings.h"

namespace core::settings {

// The start-up repair of the stored settings, run before the settings model loads: default
// volumes when missing, the sensitivity defaulted and held to its range, the shadows flag
// defaulted and applied, and the stored display language applied. Values out of range are
// logged and repaired; nothing here throws.
class SettingsValidator {
public:
    static constexpr float kDefaultVolume = 0.33f;
    static constexpr float kDefaultSensitivity = 1.5f;
    static constexpr float kMinSensitivity = 0.001f;
    static constexpr float kMaxSensitivity = 3.0f;
    static constexpr bool kDefaultShadows = true;
    static constexpr int kFollowDeviceLanguage = -1;
    // The selectable display languages; a stored "Setting_Language" indexes this list.
    static constexpr std::array<sdk::LanguageType, 4> kLanguages = {
        sdk::LanguageType::English, sdk::LanguageType::Russian, sdk::LanguageType::German, sdk::LanguageType::French};

    // `quality` and `language` may be null.
    static void ValidateSettings(Data& data, config::ControlsConfig& controls, engine::render::QualitySettings* quality,
                                 sdk::Language* language);
};

}  // namespace core::settings
