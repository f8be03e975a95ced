/*
 * Turns the parsed remote values into pacing configurations, falling back to the built-in text
 * when the given one is unusable.
 */
#include "services/ads/AdsConfig.h"

#include <spdlog/spdlog.h>

namespace services::ads {

AdsConfig::AdsConfig(const AdsRemoteConfig& r) {
    InterstitialAdDelayConfig = {r.InterstitialAdFirstDelay, GetDelayType(r.InterstitialAdFirstDelayType),
                                 r.InterstitialAdDelay, GetDelayType(r.InterstitialAdDelayType)};
    // The zero initial delay means a counter built from this starts ready; its delay applies after
    // the first AdShown.
    InterstitialAfterRewardAdDelayConfig = {0.0f, AdIntervalType::Time, r.InterstitialAfterRewardDelay,
                                            GetDelayType(r.InterstitialAfterRewardDelayType)};
    RewardAdDelayConfig = {0.0f, GetDelayType(r.RewardAdFirstDelayType), 0.0f, GetDelayType(r.RewardAdDelayType)};
}

AdsConfig AdsConfig::FromText(std::string_view text) {
    if (std::optional<AdsRemoteConfig> parsed = AdsRemoteConfig::Parse(text)) return AdsConfig(*parsed);
    spdlog::error("ads_config is not a JSON object; the in-code default pacing is used");
    // Dereferenced unchecked, so kDefaultText must stay a valid JSON object.
    return AdsConfig(*AdsRemoteConfig::Parse(AdsRemoteConfig::kDefaultText));
}

}  // namespace services::ads
