/*
 * Ties the mode selection screen to the scene switch. Opening or closing it switches the buttons
 * controller along and reports the window; a mode chosen there comes back through GameModeSelected
 * and requests the game's start.
 */
#include "menu/modeselection/GameModeSelectionPanelController.h"

#include "services/analytics/AnalyticsService.h"

namespace menu::modeselection {

using services::analytics::AnalyticsService;
using services::analytics::WindowInteraction;

GameModeSelectionPanelController::GameModeSelectionPanelController(
    std::shared_ptr<GameModeSelectionPanelView> view, std::shared_ptr<core::sceneswitch::SceneSwitchModel> model,
    std::shared_ptr<GameModeSelectionButtonsController> buttonsController)
    : BasePanelController(view->Screen()),
      sceneSwitchModel_(std::move(model)),
      buttonsController_(std::move(buttonsController)) {}

void GameModeSelectionPanelController::Activate(bool active) {
    BasePanelController::Activate(active);
    buttonsController_->SetActive(active);
    AnalyticsService::SendGame(active ? WindowInteraction::WindowOpen : WindowInteraction::WindowClose);
}

void GameModeSelectionPanelController::Subscribe(bool subscribe) {
    // Disconnecting first serves both cases: unsubscribing ends here, and subscribing again
    // replaces the old connection.
    selected_.Disconnect();
    if (!subscribe) return;
    selected_ = buttonsController_->GameModeSelected.Connect(
        [this](const std::string& sceneName, bool selectCar) { OnGameModeSelected(sceneName, selectCar); });
}

void GameModeSelectionPanelController::OnGameModeSelected(const std::string& sceneName, bool /*selectCar*/) {
    // The scene name is stored before the request, which carries no argument and so relies on the
    // model already holding the choice.
    sceneSwitchModel_->SelectedGameMode = sceneName;
    AnalyticsService::SendGame(WindowInteraction::Action);
    sceneSwitchModel_->RequestStartGame();
}

}  // namespace menu::modeselection
