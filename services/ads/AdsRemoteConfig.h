#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services::ads {

// The remote value "ads_config". Missing, wrong-typed or non-finite members read as 0 or as
// no text; negative delays as 0.
struct AdsRemoteConfig {
    static constexpr std::string_view kKey = "ads_config";
    static constexpr std::string_view kDefaultText =
        R"({"InterstitialAdFirstDelay":30.0,"InterstitialAdFirstDelayType":"Time","InterstitialAdDelay":30.0,)"
        R"("InterstitialAdDelayType":"Time","InterstitialAfterRewardDelay":30.0,)"
        R"("InterstitialAfterRewardDelayType":"Time","RewardAdFirstDelay":0.0,"RewardAdFirstDelayType":"Time",)"
        R"("RewardAdDelay":0.0,"RewardAdDelayType":"Time"})";

    float InterstitialAdFirstDelay = 0.0f;
    std::string InterstitialAdFirstDelayType;
    float InterstitialAdDelay = 0.0f;
    std::string InterstitialAdDelayType;
    float InterstitialAfterRewardDelay = 0.0f;
    std::string InterstitialAfterRewardDelayType;
    float RewardAdFirstDelay = 0.0f;
    std::string RewardAdFirstDelayType;
    float RewardAdDelay = 0.0f;
    std::string RewardAdDelayType;

    // Empty when the text is not a JSON object.
    static std::optional<AdsRemoteConfig> Parse(std::string_view text);
};

}  // namespace services::ads
