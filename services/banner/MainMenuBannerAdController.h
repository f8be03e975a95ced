#pragma once

#include "core/state/AppStateModel.h"
#include "services/banner/BannerAdController.h"

namespace services::banner {

// The menu's banner: at the top on banner-enabled panels, taken down as a scene switch
// begins.
class MainMenuBannerAdController final : public BannerAdController {
public:
    MainMenuBannerAdController(std::shared_ptr<ui::screens::BaseUiManager> mainMenuUiManager,
                               std::shared_ptr<core::state::AppStateModel> appState,
                               std::shared_ptr<BannerAdCanvasView> view,
                               std::shared_ptr<core::menuservices::InterstitialPopupModel> popupModel,
                               std::shared_ptr<ui::screens::UIEventBus> uiEventBus,
                               std::shared_ptr<const core::menuservices::InterstitialPopupsConfig> popupsConfig);

protected:
    void ApplyPanelRule(ui::screens::IPanelController& panel) override;
};

}  // namespace services::banner
