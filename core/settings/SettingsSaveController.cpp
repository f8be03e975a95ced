/*
 * Copies the settings model into the save data and saves it each time the model raises
 * SettingsUpdated, until Dispose disconnects. Both pointers must be set, as the handler
 * dereferences them unchecked.
 */
#include "core/settings/SettingsSaveController.h"

#include "core/settings/SettingsKeys.h"

namespace core::settings {

SettingsSaveController::SettingsSaveController(std::shared_ptr<SettingsModel> settings, std::shared_ptr<Data> data)
    : settings_(std::move(settings)), data_(std::move(data)) {
    updated_ = settings_->SettingsUpdated.Connect([this] {
        Write(*settings_, *data_);
        data_->Save();
    });
}

// Only fills the data; saving is left to the caller. The display-language key is not written here.
void SettingsSaveController::Write(const SettingsModel& settings, Data& data) {
    data.SetFloat(SettingsKeys::kMusicVolume, settings.MusicVolumeNormalized());
    data.SetFloat(SettingsKeys::kEffectsVolume, settings.EffectsVolumeNormalized());
    data.SetFloat(SettingsKeys::kSensitivity, settings.Sensitivity());
    data.SetBool(SettingsKeys::kShadows, settings.Shadows());
    data.SetInt(SettingsKeys::kGraphics, settings.GraphicsQuality());
    data.SetInt(SettingsKeys::kControls, settings.MobileControlsInt());
}

}  // namespace core::settings
