/*
 * Holds the player's settings and pushes each one into the mixer, the controls config or the
 * renderer as it is set. Construction first replaces missing controls and quality objects, then
 * loads the stored values through the public setters, so loaded and later values get the same
 * clamping. Volumes and sensitivity have no copy here and are read back from where they live,
 * while quality, shadows and control mode are also kept as members.
 */
#include "core/settings/SettingsModel.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "core/settings/SettingsKeys.h"
#include "core/settings/VolumeScale.h"

namespace core::settings {

namespace {

constexpr const char* kMusicParameter = "MusicVolume";
constexpr const char* kEffectsParameter = "SfxVolume";

}  // namespace

SettingsModel::SettingsModel(std::shared_ptr<Data> data, std::shared_ptr<config::ControlsConfig> controls,
                             std::shared_ptr<engine::audio::AudioMixer> mixer,
                             std::shared_ptr<engine::render::QualitySettings> quality)
    : controls_(std::move(controls)), mixer_(std::move(mixer)), quality_(std::move(quality)) {
    // The other methods use controls_ and quality_ without a null check, so both are filled before
    // Load runs; only mixer_ may stay null.
    if (!controls_) controls_ = std::make_shared<config::ControlsConfig>();
    if (!quality_) quality_ = std::make_shared<engine::render::QualitySettings>();
    if (!mixer_) spdlog::warn("settings: no audio mixer; the volume settings have no effect");
    if (data) Load(*data);
}

void SettingsModel::Load(const Data& data) {
    SetMusicVolumeNormalized(data.GetFloat(SettingsKeys::kMusicVolume, kMusicVolumeDefault));
    SetEffectsVolumeNormalized(data.GetFloat(SettingsKeys::kEffectsVolume, kMusicVolumeDefault));
    SetSensitivity(data.GetFloat(SettingsKeys::kSensitivity, 0.0f));

    const int storedQuality = data.GetInt(SettingsKeys::kGraphics, kGraphicsQualityDefault);
    SetGraphicsQuality(storedQuality);
    // The setter has clamped by now, so a difference means that the stored number was out of
    // range.
    if (graphicsQuality_ != storedQuality) {
        spdlog::warn("settings: stored {} = {} is outside 0..{}; using {}", SettingsKeys::kGraphics, storedQuality,
                     quality_->LevelCount() - 1, graphicsQuality_);
    }
    // After the quality level, which resets the renderer's shadows.
    SetShadows(data.GetBool(SettingsKeys::kShadows, false));

    const int storedControls = data.GetInt(SettingsKeys::kControls, 0);
    SetMobileControlsInt(storedControls);
    if (mobileControlsInt_ != storedControls) {
        spdlog::warn("settings: stored {} = {} is outside 0..{}; using {}", SettingsKeys::kControls, storedControls,
                     kLastMobileControlsMode, mobileControlsInt_);
    }
}

float SettingsModel::ReadVolume(const char* parameter) const {
    float decibels = 0.0f;
    // A missing mixer and a parameter the mixer cannot supply both read as silence.
    if (!mixer_ || !mixer_->GetFloat(parameter, decibels)) return 0.0f;
    return SliderValueFromDecibels(decibels);
}

void SettingsModel::WriteVolume(const char* parameter, float value) {
    // A slider at 0.5 is written as about -6 dB and converts back to 0.5. A slider at 0 is written
    // as -100 dB and converts back to 0.00001, not exactly 0.
    if (mixer_) mixer_->SetFloat(parameter, DecibelsFromSliderValue(value));
}

float SettingsModel::MusicVolumeNormalized() const {
    return ReadVolume(kMusicParameter);
}

void SettingsModel::SetMusicVolumeNormalized(float value) {
    WriteVolume(kMusicParameter, value);
    SettingsUpdated();
}

float SettingsModel::EffectsVolumeNormalized() const {
    return ReadVolume(kEffectsParameter);
}

void SettingsModel::SetEffectsVolumeNormalized(float value) {
    WriteVolume(kEffectsParameter, value);
    SettingsUpdated();
}

void SettingsModel::SetSensitivity(float value) {
    // Refusing returns before SettingsUpdated, so listeners hear nothing and the previous value
    // stays.
    if (!std::isfinite(value)) {
        spdlog::warn("settings: a non-finite camera sensitivity was refused; keeping {}", controls_->Sensitivity);
        return;
    }
    controls_->SetSensitivity(value);
    SettingsUpdated();
}

void SettingsModel::SetGraphicsQuality(int level) {
    // The inner max keeps the upper bound at 0 when the renderer reports no levels, since
    // std::clamp requires low <= high. With three levels, 5 becomes 2 and -1 becomes 0.
    graphicsQuality_ = std::clamp(level, 0, std::max(0, quality_->LevelCount() - 1));
    // The level is applied before the event, so that a listener restoring the shadows acts after
    // the renderer's reset.
    quality_->SetLevel(graphicsQuality_);
    GraphicsQualityChanged(graphicsQuality_);
    SettingsUpdated();
}

engine::render::ShadowQuality SettingsModel::ShadowQuality() const {
    return shadows_ ? engine::render::ShadowQuality::HardOnly : engine::render::ShadowQuality::None;
}

void SettingsModel::SetShadows(bool on) {
    // Stored first because ShadowQuality() on the next line derives its answer from this flag.
    shadows_ = on;
    quality_->SetShadows(ShadowQuality());
    SettingsUpdated();
}

void SettingsModel::SetMobileControlsInt(int index) {
    // The clamp keeps the cast in MobileControls() on a named mode: 7 becomes 3 (Tilt) and -1
    // becomes 0 (Buttons).
    mobileControlsInt_ = std::clamp(index, 0, kLastMobileControlsMode);
    MobileControlsChanged(MobileControls());
    SettingsUpdated();
}

}  // namespace core::settings
