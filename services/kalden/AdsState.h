#pragma once

#include <cstdint>
#include <string>

namespace kalden {

// The ads facade's run state; times are seconds of real time since the application started.
struct AdsState {
    bool FirstInterFirstSession = false;
    bool SkipModeActive = false;
    double LastInterstitialTime = 0.0;
    double LastPausedTime = 0.0;
    std::int32_t NoAdsReasons = 0;
    bool InternetReachable = true;
    double Time = 0.0;
    double InterstitialCooldown = 0.0;
    bool ShowBanner = false;
    bool AllRewardsFallback = false;
    bool PausedByAppOpenOrReward = false;
    bool SkipNextAppOpen = false;

    bool NoAdsActive() const { return NoAdsReasons != 0; }
    // For log lines; the reasons in base 2.
    std::string ToString() const;
};

}  // namespace kalden
