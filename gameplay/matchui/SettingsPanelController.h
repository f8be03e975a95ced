#pragma once

#include <memory>

#include "core/scopes/IController.h"
#include "core/settings/SettingsModel.h"
#include "engine/events/Connection.h"
#include "gameplay/matchui/ISettingsPanelReference.h"
#include "gameplay/matchui/SettingsPanelView.h"
#include "ui/screens/BasePanelController.h"
#include "ui/screens/UIEventBus.h"

namespace gameplay::matchui {

// The least of the settings panel the match needs: the music and effects volumes, shown
// from the settings model when the panel opens and written back as the sliders move; back
// returns to the pause panel.
class SettingsPanelController : public ui::screens::BasePanelController<ui::screens::UIScreen>, public core::scopes::IController {
public:
    // `settings` may be null (the sliders then do nothing).
    SettingsPanelController(const ISettingsPanelReference& reference, std::shared_ptr<core::settings::SettingsModel> settings,
                            std::shared_ptr<ui::screens::UIEventBus> bus);

protected:
    void Activate(bool active) override;
    void Subscribe(bool subscribe) override;

private:
    engine::ui::WidgetRef<SettingsPanelView> panel_;
    std::shared_ptr<core::settings::SettingsModel> settings_;
    std::shared_ptr<ui::screens::UIEventBus> bus_;
    engine::ConnectionList controls_;
};

}  // namespace gameplay::matchui
