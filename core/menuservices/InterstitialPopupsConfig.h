#pragma once

#include <vector>

#include "core/menuservices/InterstitialPopupConfig.h"

namespace core::menuservices {

// Stand-in for the offer popups' configuration: the offers in display order, the timed
// offer's interval and the no-ads offer.
struct InterstitialPopupsConfig {
    std::vector<InterstitialPopupConfig> PopupsDisplayOrder;
    // Seconds of scaled time between timed offers.
    float TimedShowInterval = 180.0f;
    InterstitialPopupConfig NoAdsPopup{"no_ads", false};
};

}  // namespace core::menuservices
