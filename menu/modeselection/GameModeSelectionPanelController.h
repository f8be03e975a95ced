#pragma once

#include <memory>

#include "core/sceneswitch/SceneSwitchModel.h"
#include "engine/events/Connection.h"
#include "menu/modeselection/GameModeSelectionButtonsController.h"

namespace menu::modeselection {

// The mode selection as the router knows it: switches the buttons controller with the
// screen, sends the "game" window analytics, and starts the chosen mode's scene.
class GameModeSelectionPanelController final : public ui::screens::BasePanelController<ui::screens::UIScreen> {
public:
    GameModeSelectionPanelController(std::shared_ptr<GameModeSelectionPanelView> view,
                                     std::shared_ptr<core::sceneswitch::SceneSwitchModel> model,
                                     std::shared_ptr<GameModeSelectionButtonsController> buttonsController);

    GameModeSelectionButtonsController& Buttons() const { return *buttonsController_; }

protected:
    void Activate(bool active) override;
    void Subscribe(bool subscribe) override;

private:
    void OnGameModeSelected(const std::string& sceneName, bool selectCar);

    std::shared_ptr<core::sceneswitch::SceneSwitchModel> sceneSwitchModel_;
    std::shared_ptr<GameModeSelectionButtonsController> buttonsController_;
    engine::Connection selected_;
};

}  // namespace menu::modeselection
