#pragma once

#include <memory>
#include <optional>

#include "core/menuservices/InterstitialPopupConfig.h"
#include "core/menuservices/InterstitialPopupsConfig.h"
#include "core/timers/OwnedTimer.h"
#include "core/timers/TimerFactory.h"
#include "engine/events/Event.h"

namespace core::menuservices {

// Stand-in for the offer-popup model until the offers feature lands: it never has a timed
// offer of its own, so every request that cannot show one answers with PopupClosed at once,
// and an instant offer is shown only when the configuration lists it and it is not owned.
class InterstitialPopupModel {
public:
    InterstitialPopupModel(std::shared_ptr<timers::TimerFactory> timerFactory,
                           std::shared_ptr<const InterstitialPopupsConfig> config);

    engine::Event<> PreparePopupRequest;
    engine::Event<> ShowPopupRequest;
    engine::Event<> PopupClosed;
    engine::Event<> AdPopupUnavailable;

    // The timed-offer timer (started at construction, scaled time) is not running.
    bool IsTimedPopupReady() const { return !timedTimer_->InProgress(); }
    bool IsPopupVisible() const { return popupVisible_; }
    bool IsShownInstantly() const { return shownInstantly_; }
    const std::optional<InterstitialPopupConfig>& CurrentPopup() const { return currentPopup_; }

    void ShowTimedPopup();
    // Unknown ids are logged as errors and refused like an owned offer (PopupClosed).
    void ShowPopupInstant(const InterstitialPopupConfig& popup);
    void ClosePopup();
    // An interstitial ad started; the stand-in never has an offer due after one.
    void OnInterstitialStarted();

private:
    std::shared_ptr<const InterstitialPopupsConfig> config_;
    timers::TimerHandle timedTimer_;
    std::optional<InterstitialPopupConfig> currentPopup_;
    bool popupVisible_ = false;
    bool shownInstantly_ = false;
};

}  // namespace core::menuservices
