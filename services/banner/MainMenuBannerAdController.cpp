/*
 * Drives the menu's top banner from two sides: the panel rule shows or hides it for a given panel,
 * and a game-state subscription hides it when a scene switch starts.
 */
#include "services/banner/MainMenuBannerAdController.h"

#include "services/ads/BannerAd.h"

namespace services::banner {

MainMenuBannerAdController::MainMenuBannerAdController(
    std::shared_ptr<ui::screens::BaseUiManager> mainMenuUiManager, std::shared_ptr<core::state::AppStateModel> appState,
    std::shared_ptr<BannerAdCanvasView> view, std::shared_ptr<core::menuservices::InterstitialPopupModel> popupModel,
    std::shared_ptr<ui::screens::UIEventBus> uiEventBus,
    std::shared_ptr<const core::menuservices::InterstitialPopupsConfig> popupsConfig)
    : BannerAdController(std::move(mainMenuUiManager), std::move(view), std::move(popupModel), std::move(uiEventBus),
                         std::move(popupsConfig)) {
    // The app state is optional; without it only the panel rule controls the banner. The handler
    // captures nothing, so it holds no reference to this controller, and its connection is kept in
    // connections_ with the base's.
    if (appState) {
        connections_ += appState->GameStateChanged.Connect([](core::state::AppState state) {
            if (state == core::state::AppState::SceneSwitch) services::ads::BannerAd::Hide();
        });
    }
}

void MainMenuBannerAdController::ApplyPanelRule(ui::screens::IPanelController& panel) {
    if (PanelEnablesBanner(panel)) services::ads::BannerAd::ShowTop();
    else services::ads::BannerAd::Hide();
}

}  // namespace services::banner
