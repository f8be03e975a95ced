/*
 * Defines what the ads facade can ask of an ad network and how it hears back. Requests go in
 * through the virtual methods; answers return through the callback given with a request, through
 * the events, or both. The events are plain members of the base class, so listeners connect the
 * same way whichever provider is behind it.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/events/Event.h"
#include "services/kalden/AdRevenueData.h"
#include "services/kalden/AdType.h"
#include "services/kalden/Settings.h"

namespace kalden {

struct BannerRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// One ad network behind the ads facade. Results reach callers from Update, on the main thread.
class IAdsProvider {
public:
    // Virtual so that deleting a provider through this interface runs its own destructor.
    virtual ~IAdsProvider() = default;

    engine::Event<> OnInitialized;
    engine::Event<AdType, const AdRevenueData&> OnAdRevenue;
    engine::Event<AdType, const std::string&> OnAdStarted;
    engine::Event<AdType, const std::string&> OnAdCompleted;
    engine::Event<AdType, const std::string&, const std::string&> OnAdError;
    engine::Event<AdType> OnAdLoaded;
    engine::Event<const std::string&> OnLocalAdCompleted;
    engine::Event<bool> OnBannerState;
    engine::Event<AdType, const std::string&> OnAdRequestFailed;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize(const AdsSettings& settings) = 0;
    virtual void LoadAd(AdType type, std::function<void()> onComplete) = 0;
    virtual bool IsAdReady(AdType type) const = 0;
    virtual BannerRect GetBannerRect(float scaleFactor, float marginTop, float marginSides, float marginBottom) = 0;
    virtual void ShowBanner(const std::string& placement) = 0;
    virtual void HideBanner() = 0;
    // This callback carries no result, unlike the interstitial and rewarded ones, which take a
    // bool.
    virtual void ShowAppOpen(std::function<void()> callback, const std::string& placement) = 0;
    virtual void ShowInterstitial(std::function<void(bool)> callback, const std::string& placement) = 0;
    virtual void ShowRewarded(std::function<void(bool)> callback, const std::string& placement) = 0;
    virtual void SetAgeRestriction(bool restricted) = 0;
    // Must be called regularly, as results wait for it.
    virtual void Update() = 0;
};

}  // namespace kalden
