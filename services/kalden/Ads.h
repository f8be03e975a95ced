#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/kalden/AdsLogic.h"

namespace kalden {

// The layer's advertising entry point, static as the game calls it; the state lives in one
// owned AdsLogic that start-up installs and tests reset. Before start-up nothing is ready
// and every show reports false at once.
class Ads {
public:
    static void Install(std::unique_ptr<AdsLogic> logic);
    static void Reset();
    // Null before start-up.
    static AdsLogic* Logic();
    static IAdsProvider* Provider();

    // Raised with the provider's banner visibility. Lives across Install and Reset.
    static engine::Event<bool>& OnBannerState();

    static bool IsAdReady(AdType type);
    static void ShowInterstitial(std::function<void(bool)> callback, std::string placement = {});
    static void ShowRewarded(std::function<void(bool)> callback, std::string placement = {});
    static void ShowBanner(std::string placement = {});
    static void HideBanner();
    static void AddNoAdsReasons(std::int32_t reasons);
    static void RemoveNoAdsReasons(std::int32_t reasons);
};

}  // namespace kalden
