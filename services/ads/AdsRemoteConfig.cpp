/*
 * Reads the ad pacing text leniently: a bad member falls back on its own, while text that is not
 * an object rejects the whole configuration. Parse hands the members to two helpers, one for
 * delays and one for type texts.
 */
#include "services/ads/AdsRemoteConfig.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace services::ads {

namespace {

float Delay(const nlohmann::json& o, const char* name) {
    auto it = o.find(name);
    // A number written as text, such as "30", is not converted and reads as 0.
    if (it == o.end() || !it->is_number()) return 0.0f;
    const double value = it->get<double>();
    if (!std::isfinite(value) || value < 0.0) return 0.0f;
    return static_cast<float>(value);
}

std::string Type(const nlohmann::json& o, const char* name) {
    auto it = o.find(name);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<AdsRemoteConfig> AdsRemoteConfig::Parse(std::string_view text) {
    // With exceptions turned off, broken text yields a discarded value, which the object test
    // rejects along with arrays and plain values.
    const nlohmann::json o = nlohmann::json::parse(text, nullptr, false);
    if (!o.is_object()) return std::nullopt;
    AdsRemoteConfig c;
    c.InterstitialAdFirstDelay = Delay(o, "InterstitialAdFirstDelay");
    c.InterstitialAdFirstDelayType = Type(o, "InterstitialAdFirstDelayType");
    c.InterstitialAdDelay = Delay(o, "InterstitialAdDelay");
    c.InterstitialAdDelayType = Type(o, "InterstitialAdDelayType");
    c.InterstitialAfterRewardDelay = Delay(o, "InterstitialAfterRewardDelay");
    c.InterstitialAfterRewardDelayType = Type(o, "InterstitialAfterRewardDelayType");
    c.RewardAdFirstDelay = Delay(o, "RewardAdFirstDelay");
    c.RewardAdFirstDelayType = Type(o, "RewardAdFirstDelayType");
    c.RewardAdDelay = Delay(o, "RewardAdDelay");
    c.RewardAdDelayType = Type(o, "RewardAdDelayType");
    return c;
}

}  // namespace services::ads
