#pragma once

#include <string_view>

#include "services/ads/AdDelayConfig.h"
#include "services/ads/AdsRemoteConfig.h"

namespace services::ads {

// The three pacing configurations built from "ads_config". Rewarded ads take only the two
// type texts: they have no pacing of their own.
struct AdsConfig {
    AdDelayConfig InterstitialAdDelayConfig;
    AdDelayConfig InterstitialAfterRewardAdDelayConfig;
    AdDelayConfig RewardAdDelayConfig;

    explicit AdsConfig(const AdsRemoteConfig& remote);
    // A text that does not parse is logged and the in-code default text is used instead.
    static AdsConfig FromText(std::string_view text);
};

}  // namespace services::ads
