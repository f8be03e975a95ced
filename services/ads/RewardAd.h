#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/events/Event.h"
#include "services/ads/AdsWrapperContext.h"

namespace services::ads {

// The game's rewarded ads over the layer. One show, one outcome: the close path and the
// reward path each run at most once per show, close first when both run (a watched ad), and
// the callbacks are dropped once the layer has answered. Until remote configuration is
// applied nothing is ready and Cooldown is 999. Main thread only.
class RewardAd {
public:
    static constexpr float kNoCounterCooldown = 999.0f;

    inline static engine::Event<> AdClosed;
    inline static engine::Event<float> CooldownUpdated;

    static void Bind(std::shared_ptr<const AdsWrapperContext> context);
    // Drops the context, the counter and any pending show (tests; a run binds once).
    static void Reset();

    // Reads "ads_config" and starts a new counter.
    static void InitializeRemoteConfigData();
    static bool IsReady();
    static float Cooldown();
    // Every frame: CooldownUpdated when the cooldown changed.
    static void Tick();
    static void AddPlayedGame();
    // Nothing happens (no callback) unless IsReady or `ignoreCooldown`, which skips the whole
    // readiness test, the layer's too.
    static void Show(std::string placement, std::function<void()> rewardCallback,
                     std::function<void()> closeCallback = {}, bool ignoreCooldown = false);
    static bool IsRewardedVisible();
    static bool HasCounter();

private:
    static void OnResult(std::uint64_t token, bool rewarded);
    static void OnHidden();
    static void RunClosePath(std::uint64_t token);
    static void RunRewardPath(std::uint64_t token);
};

}  // namespace services::ads
