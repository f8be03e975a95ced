/*
 * Fans each call out to the rewarded, interstitial and banner wrappers, which share one context
 * object. Bind must run before InitializeRemoteConfigData, because the interstitial and banner
 * wrappers reach the remote configuration through the bound context.
 */
#include "services/ads/AdsWrappers.h"

#include <spdlog/spdlog.h>

#include "services/ads/BannerAd.h"
#include "services/ads/DisableAdsService.h"
#include "services/ads/InterstitialAd.h"
#include "services/ads/RewardAd.h"

namespace services::ads {

void AdsWrappers::Bind(const std::shared_ptr<const AdsWrapperContext>& context) {
    RewardAd::Bind(context);
    InterstitialAd::Bind(context);
    BannerAd::Bind(context);
}

void AdsWrappers::InitializeRemoteConfigData() {
    // Each wrapper in its own guard: one that fails keeps its counters, the others go on.
    auto guarded = [](const char* name, void (*configure)()) {
        // Only exceptions derived from std::exception stop here; anything else would leave the
        // function and skip the wrappers after it.
        try {
            configure();
        } catch (const std::exception& e) {
            spdlog::error("{}: remote configuration not applied: {}", name, e.what());
        }
    };
    guarded("RewardAd", &RewardAd::InitializeRemoteConfigData);
    guarded("InterstitialAd", &InterstitialAd::InitializeRemoteConfigData);
    guarded("BannerAd", &BannerAd::InitializeRemoteConfigData);
}

void AdsWrappers::Reset() {
    RewardAd::Reset();
    InterstitialAd::Reset();
    BannerAd::Reset();
    DisableAdsService::Reset();
}

}  // namespace services::ads
