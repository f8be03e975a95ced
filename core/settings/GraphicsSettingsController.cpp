/*
 * Reapplies the settings model's shadow choice whenever it raises GraphicsQualityChanged. The
 * model raises that event after setting the renderer's level, so this write comes after the
 * level's reset.
 */
#include "core/settings/GraphicsSettingsController.h"

namespace core::settings {

GraphicsSettingsController::GraphicsSettingsController(std::shared_ptr<SettingsModel> settings,
                                                       std::shared_ptr<engine::render::QualitySettings> quality)
    : settings_(std::move(settings)), quality_(std::move(quality)) {
    qualityChanged_ = settings_->GraphicsQualityChanged.Connect([this](int) {
        if (quality_) quality_->SetShadows(settings_->ShadowQuality());
    });
}

}  // namespace core::settings
