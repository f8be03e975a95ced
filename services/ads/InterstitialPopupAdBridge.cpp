/*
 * Forwards each AdStarted event to the popup model, if there is one, from construction until
 * Dispose drops the connection.
 */
#include "services/ads/InterstitialPopupAdBridge.h"

#include "services/ads/InterstitialAd.h"

namespace services::ads {

InterstitialPopupAdBridge::InterstitialPopupAdBridge(std::shared_ptr<core::menuservices::InterstitialPopupModel> popups)
    : popups_(std::move(popups)) {
    started_ = InterstitialAd::AdStarted.Connect([this] {
        if (popups_) popups_->OnInterstitialStarted();
    });
}

}  // namespace services::ads
