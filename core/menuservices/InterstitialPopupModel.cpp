/*
 * Decides whether a requested offer may show and reports the outcome through events. An accepted
 * request raises PreparePopupRequest and then ShowPopupRequest, and the offer counts as visible
 * until ClosePopup. A refused request raises PopupClosed within the same call.
 */
#include "core/menuservices/InterstitialPopupModel.h"

#include <algorithm>
#include <utility>

#include <spdlog/spdlog.h>

namespace core::menuservices {

// config_ is declared before timedTimer_, so it is already set when the interval is read from it.
// Both pointers must be non-null.
InterstitialPopupModel::InterstitialPopupModel(std::shared_ptr<timers::TimerFactory> timerFactory,
                                               std::shared_ptr<const InterstitialPopupsConfig> config)
    : config_(std::move(config)), timedTimer_(timerFactory->Create(config_->TimedShowInterval, true)) {
    timedTimer_->Start();
}

void InterstitialPopupModel::ShowTimedPopup() {
    // The stand-in has no rotation, so there is never a current timed offer.
    PopupClosed();
}

void InterstitialPopupModel::ShowPopupInstant(const InterstitialPopupConfig& popup) {
    if (popupVisible_) {
        PopupClosed();
        return;
    }
    const std::vector<InterstitialPopupConfig>& popups = config_->PopupsDisplayOrder;
    auto found = std::find_if(popups.begin(), popups.end(),
                              [&](const InterstitialPopupConfig& candidate) { return candidate.Id == popup.Id; });
    if (found == popups.end()) {
        spdlog::error("Interstitial popup with id {} not found", popup.Id);
        PopupClosed();
        return;
    }
    // Keeps the listed entry, not the caller's copy, and does so even when the offer is then
    // refused as owned.
    currentPopup_ = *found;
    if (found->Unlocked) {
        PopupClosed();
        return;
    }
    // The flags are set before the events, so a handler that asks the model already sees the offer
    // as visible.
    popupVisible_ = true;
    shownInstantly_ = true;
    PreparePopupRequest();
    ShowPopupRequest();
}

void InterstitialPopupModel::ClosePopup() {
    if (!popupVisible_) return;
    popupVisible_ = false;
    shownInstantly_ = false;
    PopupClosed();
}

void InterstitialPopupModel::OnInterstitialStarted() { AdPopupUnavailable(); }

}  // namespace core::menuservices
