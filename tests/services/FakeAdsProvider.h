/*
 * Stands in for an ad network: requests are written to public lists, and callbacks for loads and
 * full-screen ads are held back until a test fires them. A test sets the readiness flags, lets the
 * code under test ask for an ad, reads the recorded placement and then answers with success or
 * failure. Nothing here answers by itself.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/kalden/IAdsProvider.h"

namespace test {

// An ads provider that answers when the test says so.
class FakeAdsProvider final : public kalden::IAdsProvider {
public:
    bool IsInitialized() const override { return initialized; }
    void Initialize(const kalden::AdsSettings&) override {}
    void LoadAd(kalden::AdType type, std::function<void()> onComplete) override {
        loads.push_back(type);
        // The type is recorded even when the callback is empty, so the two load lists can differ
        // in length and their indexes need not match.
        if (onComplete) loadCallbacks.push_back(std::move(onComplete));
    }
    bool IsAdReady(kalden::AdType type) const override {
        // A type the test has not set counts as not ready. The lookup uses find because operator[]
        // would insert an entry, which a const method cannot do.
        auto it = ready.find(type);
        return it != ready.end() && it->second;
    }
    kalden::BannerRect GetBannerRect(float, float, float, float) override { return {}; }
    void ShowBanner(const std::string& placement) override { bannerShows.push_back(placement); }
    void HideBanner() override { ++bannerHides; }
    void ShowAppOpen(std::function<void()> callback, const std::string& placement) override {
        appOpenShows.push_back(placement);
        // Just the latest callback is kept, so a second show replaces the first one's.
        appOpenCallback = std::move(callback);
    }
    void ShowInterstitial(std::function<void(bool)> callback, const std::string& placement) override {
        interstitialShows.push_back(placement);
        interstitialCallbacks.push_back(std::move(callback));
    }
    void ShowRewarded(std::function<void(bool)> callback, const std::string& placement) override {
        rewardedShows.push_back(placement);
        rewardedCallbacks.push_back(std::move(callback));
    }
    void SetAgeRestriction(bool restricted) override { ageRestricted = restricted; }
    void Update() override { ++updates; }

    void AnswerRewarded(bool result) {
        // The list is emptied before the calls, so a callback that asks for another ad adds to a
        // fresh list and does not disturb this loop. That new request waits for the next answer.
        auto callbacks = std::move(rewardedCallbacks);
        rewardedCallbacks.clear();
        for (auto& c : callbacks) c(result);
    }
    void AnswerInterstitial(bool result) {
        auto callbacks = std::move(interstitialCallbacks);
        interstitialCallbacks.clear();
        for (auto& c : callbacks) c(result);
    }

    bool initialized = true;
    std::map<kalden::AdType, bool> ready;
    std::vector<kalden::AdType> loads;
    std::vector<std::function<void()>> loadCallbacks;
    std::vector<std::string> bannerShows;
    int bannerHides = 0;
    std::vector<std::string> appOpenShows;
    std::function<void()> appOpenCallback;
    std::vector<std::string> interstitialShows;
    std::vector<std::function<void(bool)>> interstitialCallbacks;
    std::vector<std::string> rewardedShows;
    std::vector<std::function<void(bool)>> rewardedCallbacks;
    bool ageRestricted = false;
    int updates = 0;
};

}  // namespace test
