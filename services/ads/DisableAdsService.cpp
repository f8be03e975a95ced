/*
 * Holds the run's no-ads flag in one static and passes a grant on to the layer and listeners.
 */
#include "services/ads/DisableAdsService.h"

#include "services/kalden/Ads.h"

namespace services::ads {

namespace {
bool& Disabled() {
    static bool disabled = false;
    return disabled;
}
}  // namespace

bool DisableAdsService::AreAdsDisabled() { return Disabled(); }

void DisableAdsService::DisableAds() {
    // Set first, so AdsDisabled listeners already see ads as disabled.
    Disabled() = true;
    kalden::Ads::AddNoAdsReasons(kNoAdsReason);
    AdsDisabled();
}

void DisableAdsService::Reset() { Disabled() = false; }

}  // namespace services::ads
