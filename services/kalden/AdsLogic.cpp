/*
 * Decides whether an ad request reaches the provider, weighing cooldown, skip mode and no-ads
 * reasons, and passes the provider's events on to the callback registries. Initialize attaches the
 * provider and resets the state before starting it, and its initialized event begins the preload
 * chain. Cooldowns are measured against state_.Time, which moves only in Update and OnPause, so
 * Update has to run regularly for them to expire.
 */
#include "services/kalden/AdsLogic.h"

#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include "services/kalden/Save.h"

namespace kalden {

namespace {
constexpr const char* kFirstOpenKey = "FIRST_OPEN";
constexpr const char* kAgeRestrictionKey = "AGE_RESTRICTION";
}  // namespace

AdsLogic::AdsLogic(AdsSettings settings, std::function<double()> realTime)
    : settings_(std::move(settings)), realTime_(std::move(realTime)) {
    // Calling an empty function would throw, so a fixed clock replaces it; time then stays at 0
    // and no cooldown runs down.
    if (!realTime_) realTime_ = [] { return 0.0; };
}

AdsLogic::~AdsLogic() {
    // The handlers capture this object, and the provider is shared and may live longer, so they
    // must be disconnected here.
    preload_.Disconnect();
    providerConnections_.Clear();
}

void AdsLogic::Initialize(std::shared_ptr<IAdsProvider> provider, bool internetReachable) {
    SetProvider(std::move(provider));
    const double now = realTime_();
    // Read before the key is written further down; otherwise a first launch would look like a
    // later one and lose its own interstitial cooldown.
    const bool hadFirstOpen = Save::HasKey(kFirstOpenKey);
    state_ = AdsState{};
    state_.SkipModeActive = false;
    // Start-up counts as the last interstitial, so the first one must also wait out a full
    // cooldown.
    state_.LastInterstitialTime = state_.LastPausedTime = state_.Time = now;
    state_.InternetReachable = internetReachable;
    state_.FirstInterFirstSession = !hadFirstOpen;
    state_.ShowBanner = settings_.ShowBannerOnStart;
    state_.InterstitialCooldown =
        hadFirstOpen ? settings_.InterCooldown : settings_.FirstInterFirstSessionCooldown;
    if (!hadFirstOpen) Save::SetInt(kFirstOpenKey, 1);
    if (!provider_) return;
    // Connected before Initialize, because the provider may raise the event during that call. The
    // handler disconnects itself so that a repeated event does not start a second preload chain.
    preload_ = provider_->OnInitialized.Connect([this] {
        preload_.Disconnect();
        StartPreload(0);
    });
    provider_->Initialize(settings_);
    provider_->SetAgeRestriction(Save::HasKey(kAgeRestrictionKey) && Save::GetInt(kAgeRestrictionKey, 0) == 1);
}

void AdsLogic::SetProvider(std::shared_ptr<IAdsProvider> provider) {
    // The old provider's handlers go before the swap, so its late events no longer arrive here. A
    // null provider is allowed and leaves nothing attached.
    providerConnections_.Clear();
    provider_ = std::move(provider);
    if (provider_) Attach();
}

void AdsLogic::Attach() {
    IAdsProvider& p = *provider_;
    providerConnections_.Add(p.OnAdStarted.Connect(
        [this](AdType type, const std::string& placement) { StartedCallbacks.Invoke(type, placement); }));
    providerConnections_.Add(p.OnAdCompleted.Connect(
        [this](AdType type, const std::string& placement) { OnProviderCompleted(type, placement); }));
    providerConnections_.Add(p.OnAdError.Connect(
        [this](AdType type, const std::string& placement, const std::string& message) {
            ErrorCallbacks.Invoke(type, placement, message);
        }));
    providerConnections_.Add(
        p.OnAdRevenue.Connect([this](AdType type, const AdRevenueData& data) { OnProviderRevenue(type, data); }));
    providerConnections_.Add(p.OnBannerState.Connect([this](bool visible) { OnBannerState(visible); }));
}

// Loads one type at a time, each load callback starting the next. With a list of Interstitial and
// Banner, index 0 loads the first, its callback asks for index 1, and index 2 ends the chain. An
// empty list ends at once.
void AdsLogic::StartPreload(std::size_t index) {
    const std::vector<AdType>& list = settings_.AppLovin.AutoLoad;
    if (index >= list.size() || !provider_) return;
    const AdType type = list[index];
    provider_->LoadAd(type, [this, type, index] {
        Log(fmt::format("[Ads] {} loaded!", AdTypeName(type)));
        // A bought "no ads" or skip mode keeps the start-up banner down as well.
        if (type == AdType::Banner && state_.ShowBanner && !state_.SkipModeActive && !HasAnyNoAdsReason())
            provider_->ShowBanner({});
        StartPreload(index + 1);
    });
    Log(fmt::format("[Ads] {} loading...", AdTypeName(type)));
}

bool AdsLogic::IsAdReady(AdType type) const {
    const bool providerReady = provider_ && provider_->IsAdReady(type);
    switch (type) {
        case AdType::Rewarded:
            // With the fallback on, a loaded interstitial also counts as a ready reward, matching
            // the order ShowRewardedWithFallback tries. The interstitial cooldown plays no part in
            // this.
            if (state_.AllRewardsFallback) {
                if (state_.SkipModeActive || providerReady) return true;
                return provider_ && provider_->IsAdReady(AdType::Interstitial);
            }
            return providerReady;
        case AdType::Interstitial:
            // The cooldown comes before skip mode, so even with ads skipped an interstitial is not
            // reported ready too early.
            if (!CooldownPassed()) return false;
            return state_.SkipModeActive || providerReady;
        case AdType::Banner:
        case AdType::AppOpen: return state_.SkipModeActive || providerReady;
    }
    return false;
}

void AdsLogic::ShowInterstitial(std::function<void(bool)> callback, std::string placement) {
    Log("Show inter | " + state_.ToString());
    if (CooldownPassed()) {
        ShowInterstitialWithoutCooldown(std::move(callback), std::move(placement));
        return;
    }
    // A refusal by the cooldown answers false at once and leaves the timer as it was.
    if (callback) callback(false);
}

void AdsLogic::ShowInterstitialWithoutCooldown(std::function<void(bool)> callback, std::string placement) {
    Log("Show inter w/o cooldown | " + state_.ToString());
    // Reports success without an ad, so the game's flow goes on as after a real one, and the
    // cooldown restarts too.
    if (state_.SkipModeActive || HasAnyNoAdsReason()) {
        CompleteInterstitial(callback, true);
        return;
    }
    if (placement.empty()) placement = settings_.AdsDefaultPlacement;
    if (!provider_ || !provider_->IsAdReady(AdType::Interstitial)) {
        CompleteInterstitial(callback, false);
        return;
    }
    provider_->ShowInterstitial([this, callback](bool result) { CompleteInterstitial(callback, result); }, placement);
}

void AdsLogic::CompleteInterstitial(const std::function<void(bool)>& callback, bool result) {
    Log(fmt::format("Interstitial completed with {} | {}", result, state_.ToString()));
    // Only a success restarts the cooldown and ends the first-session phase; after a failure the
    // next request may come straight away.
    if (result) {
        state_.LastInterstitialTime = state_.Time;
        state_.FirstInterFirstSession = false;
        state_.InterstitialCooldown = settings_.InterCooldown;
    }
    if (callback) callback(result);
}

void AdsLogic::ShowRewarded(std::function<void(bool)> callback, std::string placement) {
    Log("Show reward | " + state_.ToString());
    if (state_.AllRewardsFallback) {
        ShowRewardedWithFallback(std::move(callback), std::move(placement));
        return;
    }
    if (state_.SkipModeActive) {
        if (callback) callback(true);
        return;
    }
    if (placement.empty()) placement = settings_.AdsDefaultPlacement;
    if (provider_ && provider_->IsAdReady(AdType::Rewarded)) {
        // Set before the show, since the ad itself may pause the app. OnPause then does not add an
        // app-open ad on return, and OnProviderCompleted clears the flag.
        state_.PausedByAppOpenOrReward = true;
        provider_->ShowRewarded([this, callback](bool result) { CompleteRewarded(callback, result); }, placement);
        return;
    }
    if (callback) callback(false);
}

// Tries a rewarded ad, then an interstitial without asking its cooldown, and reports false if
// neither is ready. Both ad kinds finish in CompleteRewarded, so the caller sees one kind of
// result.
void AdsLogic::ShowRewardedWithFallback(std::function<void(bool)> callback, std::string placement) {
    Log("Show reward with fallback | " + state_.ToString());
    if (state_.SkipModeActive) {
        if (callback) callback(true);
        return;
    }
    if (placement.empty()) placement = settings_.AdsDefaultPlacement;
    auto complete = [this, callback](bool result) { CompleteRewarded(callback, result); };
    if (provider_ && provider_->IsAdReady(AdType::Rewarded)) {
        state_.PausedByAppOpenOrReward = true;
        provider_->ShowRewarded(complete, placement);
    } else if (provider_ && provider_->IsAdReady(AdType::Interstitial)) {
        provider_->ShowInterstitial(complete, placement);
    } else {
        complete(false);
    }
}

void AdsLogic::CompleteRewarded(const std::function<void(bool)>& callback, bool result) {
    Log(fmt::format("Reward completed with {} | {}", result, state_.ToString()));
    // When enabled, a reward pushes the next interstitial back by InterCooldownAfterReward. That
    // length stays until a completed interstitial restores InterCooldown or the cooldown is
    // updated by hand.
    if (settings_.DropInterTimerAfterRewarded) {
        state_.LastInterstitialTime = state_.Time;
        state_.FirstInterFirstSession = false;
        state_.InterstitialCooldown = settings_.InterCooldownAfterReward;
    }
    if (callback) callback(result);
}

void AdsLogic::ShowAppOpen(bool /*ignoreIosCondition*/) {
    // The desktop build is never iOS, so the banner condition of iOS devices never applies.
    if (!settings_.AppOpenAdsActive || state_.SkipModeActive || HasAnyNoAdsReason()) {
        Log("AppOpen not shown. Condition is false");
        return;
    }
    if (!provider_ || !provider_->IsAdReady(AdType::AppOpen)) {
        Log("AppOpen not shown. Is not ready");
        return;
    }
    state_.PausedByAppOpenOrReward = true;
    provider_->ShowAppOpen([this] { Log("App open completed | " + state_.ToString()); }, settings_.AppOpenPlacement);
    Log("AppOpen shown.");
}

void AdsLogic::ShowBanner(std::string placement) {
    if (state_.SkipModeActive || HasAnyNoAdsReason() || !provider_) return;
    if (placement.empty()) placement = settings_.BannerDefaultPlacement;
    // Records the wish before loading. If HideBanner is called while the load runs, it clears the
    // flag and the load callback then shows nothing.
    state_.ShowBanner = true;
    if (provider_->IsAdReady(AdType::Banner)) {
        provider_->ShowBanner(placement);
        return;
    }
    provider_->LoadAd(AdType::Banner, [this, placement] {
        if (state_.ShowBanner && provider_) provider_->ShowBanner(placement);
    });
}

void AdsLogic::HideBanner() {
    state_.ShowBanner = false;
    if (provider_) provider_->HideBanner();
}

// With a cooldown of 30 and the last interstitial at 100, the remainder is 10 at time 120 and 0
// from 130 on, never negative.
double AdsLogic::GetInterstitialCooldownRemainder() const {
    const double remainder = state_.InterstitialCooldown - (state_.Time - state_.LastInterstitialTime);
    return remainder > 0.0 ? remainder : 0.0;
}

// Changes the length but not the start of the cooldown, so time already passed still counts: 20
// seconds in, a new length of 30 leaves 10.
void AdsLogic::UpdateCurrentInterCooldowns(double firstRunSeconds, double otherSeconds) {
    state_.InterstitialCooldown = state_.FirstInterFirstSession ? firstRunSeconds : otherSeconds;
}

void AdsLogic::SetAgeRestriction(bool restricted) {
    // Saved even when there is no provider yet, so that Initialize can apply the choice later.
    Save::SetInt(kAgeRestrictionKey, restricted ? 1 : 0);
    if (provider_) provider_->SetAgeRestriction(restricted);
}

void AdsLogic::AddNoAdsReasons(std::int32_t reasons) {
    // Reasons are bits that add up: with 1 set, adding 2 gives 3, and removing 1 leaves 2, so ads
    // stay off until the last bit is gone. The provider's banner is hidden directly, which leaves
    // state_.ShowBanner unchanged.
    state_.NoAdsReasons |= reasons;
    if (provider_) provider_->HideBanner();
}

void AdsLogic::RemoveNoAdsReasons(std::int32_t reasons) {
    state_.NoAdsReasons &= ~reasons;
    if (state_.NoAdsReasons == 0 && settings_.ShowBannerOnStart && provider_) provider_->ShowBanner({});
}

void AdsLogic::Update(bool internetReachable) {
    // The time is refreshed before the provider's update, so completions delivered during it stamp
    // the cooldown with the current time.
    state_.Time = realTime_();
    state_.InternetReachable = internetReachable;
    if (provider_) provider_->Update();
}

void AdsLogic::OnPause(bool paused) {
    state_.Time = realTime_();
    Log(fmt::format("On pause:{} {} | elapsed:{} | appopen cd:{} | {}", paused,
                    state_.PausedByAppOpenOrReward ? "by app open" : "", state_.Time - state_.LastPausedTime,
                    settings_.AppOpenAdsCooldown, state_.ToString()));
    if (paused) {
        state_.LastPausedTime = state_.Time;
        return;
    }
    // A one-time pass: the first resume uses it up, and later ones are judged normally.
    if (state_.SkipNextAppOpen) {
        state_.SkipNextAppOpen = false;
        return;
    }
    // The time away must exceed the cooldown. With a cooldown of 30 and a pause at 100, resuming
    // at 130 shows nothing, while 131 may show an ad.
    if (!state_.PausedByAppOpenOrReward && state_.Time - state_.LastPausedTime > settings_.AppOpenAdsCooldown)
        ShowAppOpen(false);
}

void AdsLogic::OnProviderCompleted(AdType type, const std::string& placement) {
    Log(fmt::format("Ad {} shown {} with {}", AdTypeName(type), AdTypeName(type),
                    state_.Time - state_.LastPausedTime));
    // Cleared for whichever ad type completed, before the callbacks run, so the next resume is
    // judged by its time away again.
    state_.PausedByAppOpenOrReward = false;
    CompletedCallbacks.Invoke(type, placement);
}

void AdsLogic::OnProviderRevenue(AdType type, const AdRevenueData& data) {
    Log(fmt::format("Revenue {} from {} ad", data.ToString(), AdTypeName(type)));
    RevenueCallbacks.Invoke(type, data);
}

void AdsLogic::Log(const std::string& message) const {
    if (settings_.Log) spdlog::info("[Ads] {}", message);
}

}  // namespace kalden
