/*
 * Adds a tutorial condition to the shared banner controller. The base takes the navigator, view,
 * popups, bus and config, while this class keeps the tutorial model for its panel rule.
 */
#pragma once

#include "core/participants/TutorialModel.h"
#include "services/banner/BannerAdController.h"

namespace services::banner {

// The match's banner: at the bottom on banner-enabled panels, never during the tutorial.
class GameplayBannerAdController final : public BannerAdController {
public:
    GameplayBannerAdController(std::shared_ptr<ui::screens::BaseUiManager> gameUiManager,
                               std::shared_ptr<BannerAdCanvasView> view,
                               std::shared_ptr<core::menuservices::InterstitialPopupModel> popupModel,
                               std::shared_ptr<ui::screens::UIEventBus> uiEventBus,
                               std::shared_ptr<const core::menuservices::InterstitialPopupsConfig> popupsConfig,
                               std::shared_ptr<const core::participants::TutorialModel> tutorial)
        : BannerAdController(std::move(gameUiManager), std::move(view), std::move(popupModel), std::move(uiEventBus),
                             std::move(popupsConfig)),
          tutorial_(std::move(tutorial)) {}

protected:
    // Reads the tutorial state at the moment of the call; this class does not subscribe to changes
    // of it.
    void ApplyPanelRule(ui::screens::IPanelController& panel) override;

private:
    // Null when the scope has no tutorial model, since the installer only tries to resolve it.
    std::shared_ptr<const core::participants::TutorialModel> tutorial_;
};

}  // namespace services::banner
