#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Connection.h"
#include "platform/IMediationSdk.h"
#include "services/kalden/AdUnit.h"
#include "services/kalden/IAdsProvider.h"

namespace kalden {

class BannerUnit;
class RewardedUnit;

// The layer's ad provider over the mediation SDK: one unit per kind, placements with the
// application version appended, failed loads retried every 5 s of real time, results
// delivered from Update. Consent is never asserted: the SDK hears the stored choice, which
// defaults to "not given" and "do not sell".
class AppLovinAds final : public IAdsProvider {
public:
    static constexpr const char* kConsentKey = "HAS_USER_CONSENT";
    static constexpr const char* kDoNotSellKey = "DO_NOT_SELL";

    struct Time {
        // Seconds since the application started.
        std::function<double()> realTime;
        // This frame's seconds, scaled by the game's time scale.
        std::function<float()> scaledDeltaTime;
    };

    AppLovinAds(std::shared_ptr<platform::IMediationSdk> sdk, std::string applicationVersion, Time time);
    ~AppLovinAds() override;

    bool IsInitialized() const override { return initialized_; }
    void Initialize(const AdsSettings& settings) override;
    void LoadAd(AdType type, std::function<void()> onComplete) override;
    bool IsAdReady(AdType type) const override;
    BannerRect GetBannerRect(float scaleFactor, float marginTop, float marginSides, float marginBottom) override;
    void ShowBanner(const std::string& placement) override;
    void HideBanner() override;
    void ShowAppOpen(std::function<void()> callback, const std::string& placement) override;
    void ShowInterstitial(std::function<void(bool)> callback, const std::string& placement) override;
    void ShowRewarded(std::function<void(bool)> callback, const std::string& placement) override;
    // The house ad: sound off and paused, time stopped while it shows; all three are given
    // back when it hides, then OnLocalAdCompleted and the callback.
    void ShowLocalAd(std::function<void()> callback, const std::string& placement);
    void SetAgeRestriction(bool restricted) override;
    void Update() override;

    std::string GetPlacementForAd(const std::string& placement) const;
    std::string GetPlacementForCallback(const std::string& placement) const;
    const AppLovinSettings& Settings() const { return settings_.AppLovin; }
    platform::IMediationSdk& Sdk() { return *sdk_; }
    AdUnit* Unit(AdType type) const;

private:
    struct Delayed {
        double due;
        std::function<void()> action;
    };
    struct LoadWait {
        AdType type;
        float counter = 0.0f;
        bool finishNextFrame = false;
        std::function<void()> onComplete;
    };

    void OnSdkReady();
    void RunDelayed();
    void RunLoadWaits();
    AdUnitServices UnitServices();

    std::shared_ptr<platform::IMediationSdk> sdk_;
    std::string applicationVersion_;
    Time time_;
    AdsSettings settings_;
    std::vector<std::pair<AdType, std::unique_ptr<AdUnit>>> adUnits_;
    RewardedUnit* rewarded_ = nullptr;
    BannerUnit* banner_ = nullptr;
    std::vector<Delayed> delayed_;
    std::vector<LoadWait> loadWaits_;
    engine::ConnectionList connections_;
    engine::Connection localAdHidden_;
    bool initialized_ = false;
};

}  // namespace kalden
