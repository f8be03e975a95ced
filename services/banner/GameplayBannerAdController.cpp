/*
 * Shows the bottom banner for a panel that enables it and hides it otherwise or while a tutorial
 * is active; a null tutorial model counts as no tutorial.
 */
#include "services/banner/GameplayBannerAdController.h"

#include "services/ads/BannerAd.h"

namespace services::banner {

void GameplayBannerAdController::ApplyPanelRule(ui::screens::IPanelController& panel) {
    const bool tutorial = tutorial_ && tutorial_->IsTutorialActive();
    if (PanelEnablesBanner(panel) && !tutorial) services::ads::BannerAd::ShowBottom();
    else services::ads::BannerAd::Hide();
}

}  // namespace services::banner
