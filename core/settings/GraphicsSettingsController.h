#pragma once

#include <memory>

#include "core/scopes/IController.h"
#include "core/settings/SettingsModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/render/QualitySettings.h"

namespace core::settings {

// A quality level change resets the renderer's shadows to the level's own; this puts the
// player's shadow choice back each time.
class GraphicsSettingsController : public scopes::IController, public engine::di::IDisposable {
public:
    GraphicsSettingsController(std::shared_ptr<SettingsModel> settings,
                               std::shared_ptr<engine::render::QualitySettings> quality);

    void Dispose() override { qualityChanged_.Disconnect(); }

private:
    std::shared_ptr<SettingsModel> settings_;
    std::shared_ptr<engine::render::QualitySettings> quality_;
    engine::Connection qualityChanged_;
};

}  // namespace core::settings
