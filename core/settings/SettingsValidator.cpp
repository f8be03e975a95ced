/*
 * Brings the stored settings into range and applies some of them before play. Volumes are only
 * corrected in the data, while sensitivity, shadows and display language are also passed to the
 * objects that use them. Changes stay in the data object, since nothing here calls Save.
 */
#include "core/settings/SettingsValidator.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "core/settings/SettingsKeys.h"

namespace core::settings {

namespace {

// A missing or non-finite volume becomes the default, and a finite one moves to the nearest bound:
// 1.4 becomes 1 and -0.2 becomes 0. A valid value is not rewritten.
void DefaultVolume(Data& data, std::string_view key) {
    if (!data.HasKey(key)) {
        data.SetFloat(key, SettingsValidator::kDefaultVolume);
        return;
    }
    const float stored = data.GetFloat(key, SettingsValidator::kDefaultVolume);
    if (!std::isfinite(stored) || stored < 0.0f || stored > 1.0f) {
        const float repaired =
            std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : SettingsValidator::kDefaultVolume;
        spdlog::warn("settings: stored {} = {} is outside 0..1; using {}", key, stored, repaired);
        data.SetFloat(key, repaired);
    }
}

}  // namespace

void SettingsValidator::ValidateSettings(Data& data, config::ControlsConfig& controls,
                                         engine::render::QualitySettings* quality, sdk::Language* language) {
    DefaultVolume(data, SettingsKeys::kMusicVolume);
    DefaultVolume(data, SettingsKeys::kEffectsVolume);

    const float stored = data.GetFloat(SettingsKeys::kSensitivity, kDefaultSensitivity);
    // Finiteness is tested first because std::clamp would let a NaN through.
    const float sensitivity =
        std::isfinite(stored) ? std::clamp(stored, kMinSensitivity, kMaxSensitivity) : kDefaultSensitivity;
    // NaN compares unequal to everything, so a stored NaN is logged as well.
    if (sensitivity != stored) {
        spdlog::warn("settings: stored {} = {} is outside {}..{}; using {}", SettingsKeys::kSensitivity, stored,
                     kMinSensitivity, kMaxSensitivity, sensitivity);
    }
    // Written even when unchanged, so that a missing key ends up stored as the default.
    data.SetFloat(SettingsKeys::kSensitivity, sensitivity);
    controls.SetSensitivity(sensitivity);

    const bool shadows = data.GetBool(SettingsKeys::kShadows, kDefaultShadows);
    if (quality) {
        quality->SetShadows(shadows ? engine::render::ShadowQuality::All : engine::render::ShadowQuality::None);
    }
    data.SetBool(SettingsKeys::kShadows, shadows);

    const int languageIndex = data.GetInt(SettingsKeys::kLanguage, kFollowDeviceLanguage);
    if (languageIndex == kFollowDeviceLanguage) return;
    // Both bounds are checked before the cast to size_t, which would turn a negative index into a
    // huge one.
    if (languageIndex < 0 || languageIndex >= static_cast<int>(kLanguages.size())) {
        // The stored key stays as it is; the device's language is used.
        spdlog::warn("settings: stored {} = {} names no display language (0..{}); following the device",
                     SettingsKeys::kLanguage, languageIndex, kLanguages.size() - 1);
        return;
    }
    // Index 2 selects German, which SetCurrent stores as its system code, 15.
    if (language) language->SetCurrent(kLanguages[static_cast<std::size_t>(languageIndex)]);
}

}  // namespace core::settings
