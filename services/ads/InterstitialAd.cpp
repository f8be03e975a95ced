/*
 * Shows one interstitial at a time, paced by two counters that InitializeRemoteConfigData creates;
 * until then IsReady is false. Show marks the ad visible, raises AdStarted and asks the layer. The
 * layer's callback and the SDK's hidden signal both lead to OnClosed, which runs the caller's
 * callback and raises AdFinished.
 */
#include "services/ads/InterstitialAd.h"

#include <algorithm>
#include <optional>

#include "services/ads/AdDelayCounter.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/DisableAdsService.h"
#include "services/ads/RewardAd.h"
#include "services/kalden/Ads.h"

namespace services::ads {

namespace {

struct InterstitialAdState {
    std::shared_ptr<const AdsWrapperContext> context;
    std::optional<AdDelayCounter> counter;
    std::optional<AdDelayCounter> afterRewardCounter;
    std::function<void()> closeCallback;
    bool nonAutomaticAdActive = false;
    bool visible = false;
    engine::Connection hidden;
    engine::Connection rewardClosed;
};

InterstitialAdState& S() {
    static InterstitialAdState state;
    return state;
}

// An unset callback counts as no tutorial.
bool TutorialActive() { return S().context && S().context->tutorialActive && S().context->tutorialActive(); }

}  // namespace

void InterstitialAd::Bind(std::shared_ptr<const AdsWrapperContext> context) {
    InterstitialAdState& s = S();
    s.hidden.Disconnect();
    s.context = std::move(context);
    if (s.context && s.context->sdk) {
        s.hidden = s.context->sdk->AdHidden.Connect(
            [](platform::MediationAdKind kind, const std::string&, const platform::MediationAdInfo&) {
                // The signal carries the ad kind, and hiding another kind must not end an
                // interstitial.
                if (kind == platform::MediationAdKind::Interstitial) OnClosed();
            });
    }
    s.rewardClosed = RewardAd::AdClosed.Connect([] {
        // A rewarded ad may close before the counters exist, hence the check.
        if (S().afterRewardCounter) S().afterRewardCounter->AdShown();
    });
}

void InterstitialAd::Reset() {
    InterstitialAdState& s = S();
    s.hidden.Disconnect();
    s.rewardClosed.Disconnect();
    s = InterstitialAdState{};
}

void InterstitialAd::InitializeRemoteConfigData() {
    InterstitialAdState& s = S();
    // Without remote configuration the built-in default text goes through the same parser.
    const std::string text = s.context && s.context->remoteConfig
                                 ? s.context->remoteConfig->GetString(AdsRemoteConfig::kKey)
                                 : std::string(AdsRemoteConfig::kDefaultText);
    const AdsConfig config = AdsConfig::FromText(text);
    auto realTime = s.context ? s.context->realTime : nullptr;
    auto tutorial = s.context ? s.context->tutorialActive : nullptr;
    // Replaces earlier counters, so whatever they had recorded is discarded when the configuration
    // is applied again.
    s.counter.emplace(config.InterstitialAdDelayConfig, realTime, tutorial);
    s.afterRewardCounter.emplace(config.InterstitialAfterRewardAdDelayConfig, realTime, tutorial);
}

bool InterstitialAd::HasCounters() { return S().counter && S().afterRewardCounter; }

float InterstitialAd::Cooldown() {
    if (!HasCounters()) return RewardAd::kNoCounterCooldown;
    // Both counters have to be ready, so the longer wait decides: 10 and 25 give 25.
    return std::max(S().counter->Cooldown(), S().afterRewardCounter->Cooldown());
}

bool InterstitialAd::IsReady() {
    InterstitialAdState& s = S();
    if (!s.counter || !s.afterRewardCounter) return false;
    if (!kalden::Ads::IsAdReady(kalden::AdType::Interstitial) || DisableAdsService::AreAdsDisabled()) return false;
    // The tutorial skips only the pacing; the layer's readiness and the no-ads state were checked
    // above.
    return TutorialActive() || (s.counter->IsReady() && s.afterRewardCounter->IsReady());
}

void InterstitialAd::AddPlayedGame() {
    if (S().counter) S().counter->GamePlayed();
    if (S().afterRewardCounter) S().afterRewardCounter->GamePlayed();
}

void InterstitialAd::Show(std::string placement, std::function<void()> closeCallback) {
    InterstitialAdState& s = S();
    if (!IsReady() || s.visible) return;
    s.closeCallback = std::move(closeCallback);
    s.nonAutomaticAdActive = true;
    // Must be set before the layer is asked. A refusal inside ShowInterstitial calls OnClosed at
    // once, which would return at its visible check, lose the callback and leave the flag on.
    s.visible = true;
    AdStarted();
    kalden::Ads::ShowInterstitial([](bool) { OnClosed(); }, std::move(placement));
}

void InterstitialAd::OnClosed() {
    InterstitialAdState& s = S();
    // One ad can report its end twice, through the layer and through the SDK; the second report
    // stops here.
    if (!s.visible) return;
    // Taken out of the state before the call, so a nested close finds it empty and cannot run it
    // twice. The visible flag is still on during the callback, so a Show made from inside it does
    // nothing.
    std::function<void()> callback = std::move(s.closeCallback);
    s.closeCallback = nullptr;
    if (callback) callback();
    s.nonAutomaticAdActive = false;
    s.visible = false;
    // Recorded when the ad ends, not when it starts, and after a refusal as well.
    if (s.counter) s.counter->AdShown();
    AdFinished();
}

bool InterstitialAd::NonAutomaticAdActive() { return S().nonAutomaticAdActive; }
bool InterstitialAd::IsInterstitialVisible() { return S().visible; }

}  // namespace services::ads
