#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/events/Event.h"
#include "services/ads/AdsWrapperContext.h"

namespace services::ads {

// The game's interstitials over the layer, with two pacing counters (after the previous
// interstitial, after the last rewarded ad) that the tutorial bypasses. AdStarted is raised
// before the layer is asked, so a refusal inside the show still ends after the start.
class InterstitialAd {
public:
    inline static engine::Event<> AdStarted;
    inline static engine::Event<> AdFinished;

    static void Bind(std::shared_ptr<const AdsWrapperContext> context);
    static void Reset();

    static void InitializeRemoteConfigData();
    static bool IsReady();
    static void AddPlayedGame();
    // Nothing happens (no callback) unless IsReady and no interstitial is visible; otherwise
    // `closeCallback` runs once, when the ad is gone or the layer refused.
    static void Show(std::string placement, std::function<void()> closeCallback);

    static bool NonAutomaticAdActive();
    static bool IsInterstitialVisible();
    static bool HasCounters();
    static float Cooldown();

private:
    static void OnClosed();
};

}  // namespace services::ads
