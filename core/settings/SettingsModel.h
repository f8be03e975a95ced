#pragma once

#include <memory>

#include "core/Data.h"
#include "core/config/ControlsConfig.h"
#include "core/settings/MobileControlsMode.h"
#include "engine/audio/AudioMixer.h"
#include "engine/events/Event.h"
#include "engine/render/QualitySettings.h"

namespace core::settings {

// The player's settings for the run. Each value is applied to the engine as it is set: the
// volumes live in the mixer's "MusicVolume" and "SfxVolume" (dB), the sensitivity in the
// live ControlsConfig, quality and shadows in the renderer's quality settings. The
// constructor loads the saved values through the setters; nobody listens yet, so loading
// writes nothing back. Saving is the save controller's job (on SettingsUpdated).
class SettingsModel {
public:
    static constexpr float kMusicVolumeDefault = 0.0f;
    static constexpr int kGraphicsQualityDefault = 1;

    // `mixer` may be null (volumes then read 0 and setting them does nothing).
    SettingsModel(std::shared_ptr<Data> data, std::shared_ptr<config::ControlsConfig> controls,
                  std::shared_ptr<engine::audio::AudioMixer> mixer,
                  std::shared_ptr<engine::render::QualitySettings> quality);

    engine::Event<> SettingsUpdated;
    engine::Event<int> GraphicsQualityChanged;
    engine::Event<MobileControlsMode> MobileControlsChanged;

    float MusicVolumeNormalized() const;
    void SetMusicVolumeNormalized(float value);
    float EffectsVolumeNormalized() const;
    void SetEffectsVolumeNormalized(float value);

    float Sensitivity() const { return controls_->Sensitivity; }
    // A non-finite value is refused with a warning.
    void SetSensitivity(float value);

    int GraphicsQuality() const { return graphicsQuality_; }
    // Clamped to the renderer's levels.
    void SetGraphicsQuality(int level);

    bool Shadows() const { return shadows_; }
    void SetShadows(bool on);
    // On gives hard shadows only, never all shadows.
    engine::render::ShadowQuality ShadowQuality() const;

    int MobileControlsInt() const { return mobileControlsInt_; }
    // Clamped to Buttons .. Tilt.
    void SetMobileControlsInt(int index);
    MobileControlsMode MobileControls() const { return static_cast<MobileControlsMode>(mobileControlsInt_); }

private:
    void Load(const Data& data);
    float ReadVolume(const char* parameter) const;
    void WriteVolume(const char* parameter, float value);

    std::shared_ptr<config::ControlsConfig> controls_;
    std::shared_ptr<engine::audio::AudioMixer> mixer_;
    std::shared_ptr<engine::render::QualitySettings> quality_;
    int graphicsQuality_ = kGraphicsQualityDefault;
    bool shadows_ = false;
    int mobileControlsInt_ = 0;
};

}  // namespace core::settings
