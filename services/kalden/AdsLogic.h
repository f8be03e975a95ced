#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "services/kalden/AdsState.h"
#include "services/kalden/IAdsProvider.h"
#include "services/kalden/Settings.h"

namespace kalden {

// Handlers stored per ad kind; handlers of one kind run in the order they were added.
template <typename... Args>
class AdCallbackRegistry {
public:
    using Handler = std::function<void(Args...)>;
    struct Entry {
        std::uint64_t id;
        Handler handler;
    };

    // Stores the handler under every kind whose bits are all in `types`; returns its id.
    std::uint64_t Add(std::int32_t types, Handler handler) {
        const std::uint64_t id = nextId_++;
        for (AdType type : AdTypes::Members) {
            if (AdTypes::Within(AdTypes::Bits(type), types)) entries_[type].push_back({id, handler});
        }
        return id;
    }
    void Remove(std::int32_t types, std::uint64_t id) {
        for (AdType type : AdTypes::Members) {
            auto it = entries_.find(type);
            if (it == entries_.end() || !AdTypes::Within(AdTypes::Bits(type), types)) continue;
            std::erase_if(it->second, [id](const Entry& e) { return e.id == id; });
        }
    }
    bool HasEntry(AdType type) const { return entries_.contains(type); }
    std::size_t Count(AdType type) const {
        auto it = entries_.find(type);
        return it == entries_.end() ? 0 : it->second.size();
    }
    template <typename... CallArgs>
    void Invoke(AdType type, CallArgs&&... args) const {
        auto it = entries_.find(type);
        if (it == entries_.end()) return;
        const std::vector<Entry> copy = it->second;
        for (const Entry& entry : copy) entry.handler(args...);
    }

private:
    std::map<AdType, std::vector<Entry>> entries_;
    std::uint64_t nextId_ = 1;
};

// The network-independent ad rules over one provider: the interstitial cooldown, skip mode,
// no-ads reasons, the rewarded fallback, app-open ads on return, the banner wish, the
// preload chain and the callback registries. Every show callback is called exactly once.
// Main thread only.
class AdsLogic {
public:
    // `realTime`: seconds since the application started, background time included.
    AdsLogic(AdsSettings settings, std::function<double()> realTime);
    ~AdsLogic();

    engine::Event<bool> OnBannerState;

    // Start-up: attaches the provider, builds the state, starts the SDK.
    void Initialize(std::shared_ptr<IAdsProvider> provider, bool internetReachable);

    IAdsProvider* Provider() const { return provider_.get(); }
    void SetProvider(std::shared_ptr<IAdsProvider> provider);
    const AdsSettings& Settings() const { return settings_; }
    const AdsState& State() const { return state_; }

    bool IsAdReady(AdType type) const;
    void ShowInterstitial(std::function<void(bool)> callback, std::string placement);
    void ShowInterstitialWithoutCooldown(std::function<void(bool)> callback, std::string placement);
    void ShowRewarded(std::function<void(bool)> callback, std::string placement);
    void ShowRewardedWithFallback(std::function<void(bool)> callback, std::string placement);
    void ShowAppOpen(bool ignoreIosCondition);
    void ShowBanner(std::string placement);
    void HideBanner();
    bool IsBannerShown() const { return state_.ShowBanner; }

    void ResetInterstitialCooldown() { state_.LastInterstitialTime = state_.Time; }
    double GetInterstitialCooldownRemainder() const;
    void UpdateCurrentInterCooldowns(double firstRunSeconds, double otherSeconds);
    void SetInterCooldownAfterReward(int seconds) { settings_.InterCooldownAfterReward = seconds; }
    void SetAppOpenEnabled(bool enabled) { settings_.AppOpenAdsActive = enabled; }
    void SetSkipMode(bool on) { state_.SkipModeActive = on; }
    void SetRewardsFallbackMode(bool on) { state_.AllRewardsFallback = on; }
    void SkipNextAppOpen() { state_.SkipNextAppOpen = true; }
    void SetAgeRestriction(bool restricted);

    void AddNoAdsReasons(std::int32_t reasons);
    void RemoveNoAdsReasons(std::int32_t reasons);
    bool HasNoAdsReasons(std::int32_t reasons) const { return (state_.NoAdsReasons & reasons) != 0; }
    bool HasAnyNoAdsReason() const { return state_.NoAdsReasons != 0; }

    AdCallbackRegistry<const std::string&> StartedCallbacks;
    AdCallbackRegistry<const std::string&> CompletedCallbacks;
    AdCallbackRegistry<const std::string&, const std::string&> ErrorCallbacks;
    AdCallbackRegistry<const AdRevenueData&> RevenueCallbacks;

    // Every frame: the time, the network state, then the provider's queued results.
    void Update(bool internetReachable);
    // The application was paused (sent to the background) or resumed.
    void OnPause(bool paused);

    void Log(const std::string& message) const;

private:
    void Attach();
    void StartPreload(std::size_t index);
    void CompleteInterstitial(const std::function<void(bool)>& callback, bool result);
    void CompleteRewarded(const std::function<void(bool)>& callback, bool result);
    void OnProviderCompleted(AdType type, const std::string& placement);
    void OnProviderRevenue(AdType type, const AdRevenueData& data);
    bool CooldownPassed() const { return state_.InterstitialCooldown <= state_.Time - state_.LastInterstitialTime; }

    AdsSettings settings_;
    std::function<double()> realTime_;
    AdsState state_;
    std::shared_ptr<IAdsProvider> provider_;
    engine::ConnectionList providerConnections_;
    engine::Connection preload_;
};

}  // namespace kalden
