#pragma once

#include <memory>

#include "core/scopes/IController.h"
#include "engine/events/Connection.h"
#include "menu/carstore/CarSelectionPanelController.h"
#include "menu/common/MainMenuEventBus.h"
#include "menu/home/HomeScreenController.h"
#include "menu/modeselection/GameModeSelectionPanelController.h"
#include "progression/quests/QuestsPanelController.h"
#include "ui/screens/BaseUiManager.h"

namespace menu {

// The menu's router: answers MainMenuEventBus by switching panels (closing overlays, keeping
// the history), and GoBack by returning along the history. Its panels, home first, in the
// menu's fixed order; requests for panels not in the menu yet do nothing.
class MainMenuUiManager final : public ui::screens::BaseUiManager, public core::scopes::IController {
public:
    MainMenuUiManager(std::shared_ptr<common::MainMenuEventBus> bus, std::shared_ptr<home::HomeScreenController> home,
                      std::shared_ptr<modeselection::GameModeSelectionPanelController> gameModeSelection,
                      std::shared_ptr<carstore::CarSelectionPanelController> carSelection,
                      std::shared_ptr<progression::quests::QuestsPanelController> quests);

    const std::shared_ptr<home::HomeScreenController>& Home() const { return home_; }
    const std::shared_ptr<modeselection::GameModeSelectionPanelController>& GameModeSelection() const {
        return gameModeSelection_;
    }
    const std::shared_ptr<carstore::CarSelectionPanelController>& CarSelection() const { return carSelection_; }
    const std::shared_ptr<progression::quests::QuestsPanelController>& Quests() const { return quests_; }

protected:
    void Subscribe(bool subscribe) override;

private:
    void Route(engine::Event<>& request, const PanelPtr& panel);

    std::shared_ptr<common::MainMenuEventBus> bus_;
    std::shared_ptr<home::HomeScreenController> home_;
    std::shared_ptr<modeselection::GameModeSelectionPanelController> gameModeSelection_;
    std::shared_ptr<carstore::CarSelectionPanelController> carSelection_;
    std::shared_ptr<progression::quests::QuestsPanelController> quests_;
    engine::ConnectionList routes_;
};

}  // namespace menu
