#pragma once

#include "engine/events/Event.h"

namespace services::ads {

// The permanent "no ads" state of a run: only ever goes from off to on. Banners and
// interstitials stop; rewarded ads stay.
class DisableAdsService {
public:
    static constexpr const char* kProductId = "DisableAds";
    static constexpr const char* kSaveKey = "DisableAds";
    // The layer's no-ads reason this state adds.
    static constexpr int kNoAdsReason = 1;

    inline static engine::Event<> AdsDisabled;

    static bool AreAdsDisabled();
    // Sets the state, makes it a no-ads reason of the layer (which hides its banner), then
    // raises AdsDisabled.
    static void DisableAds();
    static void Reset();
};

}  // namespace services::ads
