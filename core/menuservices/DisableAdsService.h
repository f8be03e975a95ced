#pragma once

#include "engine/events/Event.h"

namespace core::menuservices {

// Stand-in for the permanent "no ads" state until the ad wrappers land: the flag and its
// event. The save of "DisableAds" belongs to that feature.
class DisableAdsService {
public:
    engine::Event<> AdsDisabled;

    bool AreAdsDisabled() const { return adsDisabled_; }
    void DisableAds() {
        adsDisabled_ = true;
        AdsDisabled();
    }

private:
    bool adsDisabled_ = false;
};

}  // namespace core::menuservices
