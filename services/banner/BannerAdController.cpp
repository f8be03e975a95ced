/*
 * Connects the banner ad, its frame, the no-ads popup and the panel system through event
 * subscriptions made in the constructor. Banner state changes lead to UpdateFrame, while panel
 * changes lead to the subclass's ApplyPanelRule. Start has to follow construction to bring in the
 * state that already exists, and Dispose ends all the subscriptions.
 */
#include "services/banner/BannerAdController.h"

#include "services/ads/BannerAd.h"
#include "services/ads/DisableAdsService.h"
#include "ui/screens/UIScreen.h"

namespace services::banner {

using services::ads::AdState;
using services::ads::BannerAd;
using services::ads::DisableAdsService;

// Any of the manager, view, popup model and event bus may be null; the reactions that need it are
// then left out. A null popupsConfig is replaced by a default one, which is why the button handler
// can dereference it unchecked.
BannerAdController::BannerAdController(std::shared_ptr<ui::screens::BaseUiManager> uiManager,
                                       std::shared_ptr<BannerAdCanvasView> view,
                                       std::shared_ptr<core::menuservices::InterstitialPopupModel> popupModel,
                                       std::shared_ptr<ui::screens::UIEventBus> uiEventBus,
                                       std::shared_ptr<const core::menuservices::InterstitialPopupsConfig> popupsConfig)
    : uiManager_(std::move(uiManager)),
      view_(std::move(view)),
      popupModel_(std::move(popupModel)),
      uiEventBus_(std::move(uiEventBus)),
      popupsConfig_(popupsConfig ? std::move(popupsConfig)
                                 : std::make_shared<const core::menuservices::InterstitialPopupsConfig>()) {
    if (uiManager_) {
        connections_ += uiManager_->CurrentPanelChanged.Connect(
            [this](ui::screens::IPanelController& panel) { ApplyPanelRule(panel); });
    }
    if (view_) {
        connections_ += view_->DisableAdsButtonClick.Connect([this] {
            if (popupModel_) popupModel_->ShowPopupInstant(popupsConfig_->NoAdsPopup);
        });
    }
    if (popupModel_) {
        connections_ += popupModel_->PopupClosed.Connect([this] {
            if (uiEventBus_) uiEventBus_->GoBack();
        });
    }
    // The state passed along is ignored, because UpdateFrame reads the current state and size from
    // BannerAd itself.
    connections_ += BannerAd::StateUpdated.Connect([this](AdState) { UpdateFrame(); });
    connections_ += DisableAdsService::AdsDisabled.Connect([] { BannerAd::Destroy(); });
}

BannerAdController::~BannerAdController() = default;

// Subscriptions only report later changes, so the present banner and panel are handled here. This
// cannot move into the constructor: ApplyPanelRule is pure virtual and the subclass does not exist
// yet at that point.
void BannerAdController::Start() {
    UpdateFrame();
    if (uiManager_ && uiManager_->CurrentPanel()) ApplyPanelRule(*uiManager_->CurrentPanel());
}

void BannerAdController::Dispose() { connections_.Clear(); }

// A panel without a view counts as not wanting the banner.
bool BannerAdController::PanelEnablesBanner(const ui::screens::IPanelController& panel) {
    const ui::screens::UIScreen* view = panel.PanelView();
    return view && view->EnableBannerAd;
}

// The disabled check comes first and overrides the banner state, so the frame is hidden once ads
// are off even if the banner still reports Shown.
void BannerAdController::UpdateFrame() {
    if (!view_) return;
    if (!DisableAdsService::AreAdsDisabled() && BannerAd::State() == AdState::Shown) {
        const services::ads::BannerRectangle& size = BannerAd::BannerSize();
        view_->SetSize(size.width, size.height);
    } else {
        view_->Hide();
    }
}

}  // namespace services::banner
