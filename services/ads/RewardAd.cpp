/*
 * Runs rewarded ads over the kalden::Ads layer, holding the callbacks of one show at a time and a
 * cooldown counter in a single static state. Show stores the callbacks under a fresh token and
 * starts the ad. Two signals can follow: the SDK's AdHidden takes the close path, and the layer's
 * result takes the reward or close path and then drops the callbacks. Bind has to come before
 * InitializeRemoteConfigData, or the counter is built from the default text and without the
 * context's realTime and tutorialActive.
 */
#include "services/ads/RewardAd.h"

#include <cmath>
#include <limits>
#include <optional>

#include "services/ads/AdDelayCounter.h"
#include "services/ads/AdsConfig.h"
#include "services/kalden/Ads.h"

namespace services::ads {

namespace {

struct PendingShow {
    std::uint64_t token = 0;
    std::function<void()> reward;
    std::function<void()> close;
    bool closeRan = false;
    bool rewardRan = false;
};

struct RewardAdState {
    std::shared_ptr<const AdsWrapperContext> context;
    std::optional<AdDelayCounter> counter;
    std::optional<PendingShow> pending;
    std::uint64_t nextToken = 0;
    bool visible = false;
    // Starts at the value Cooldown gives without a counter, so ticking before configuration raises
    // no event.
    float previousCooldown = RewardAd::kNoCounterCooldown;
    engine::Connection hidden;
};

RewardAdState& S() {
    static RewardAdState state;
    return state;
}

// The tolerance grows with the values: 30 and 29.98 differ by 0.02, far above 0.00003, so they
// count as changed. The tiny floor matters when both are 0, since 0 < 0 would be false and Tick
// would raise CooldownUpdated every frame.
bool ApproximatelyEqual(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

void PlaySuccessSound() {
    if (S().context && S().context->playSuccessSound) S().context->playSuccessSound();
}

}  // namespace

void RewardAd::Bind(std::shared_ptr<const AdsWrapperContext> context) {
    RewardAdState& s = S();
    // The old connection belongs to the previous context's SDK, so it is cut before that context
    // is replaced.
    s.hidden.Disconnect();
    s.context = std::move(context);
    if (s.context && s.context->sdk) {
        s.hidden = s.context->sdk->AdHidden.Connect(
            [](platform::MediationAdKind kind, const std::string&, const platform::MediationAdInfo&) {
                if (kind == platform::MediationAdKind::Rewarded) OnHidden();
            });
    }
}

void RewardAd::Reset() {
    RewardAdState& s = S();
    s.hidden.Disconnect();
    s = RewardAdState{};
}

void RewardAd::InitializeRemoteConfigData() {
    RewardAdState& s = S();
    const std::string text = s.context && s.context->remoteConfig
                                 ? s.context->remoteConfig->GetString(AdsRemoteConfig::kKey)
                                 : std::string(AdsRemoteConfig::kDefaultText);
    const AdsConfig config = AdsConfig::FromText(text);
    // A repeated call replaces the counter, so what the previous one had counted is lost.
    s.counter.emplace(config.RewardAdDelayConfig, s.context ? s.context->realTime : nullptr,
                      s.context ? s.context->tutorialActive : nullptr);
}

bool RewardAd::HasCounter() { return S().counter.has_value(); }

bool RewardAd::IsReady() {
    return kalden::Ads::IsAdReady(kalden::AdType::Rewarded) && S().counter && S().counter->Cooldown() <= 0.0f;
}

float RewardAd::Cooldown() { return S().counter ? S().counter->Cooldown() : kNoCounterCooldown; }

void RewardAd::Tick() {
    const float cooldown = Cooldown();
    if (!ApproximatelyEqual(cooldown, S().previousCooldown)) CooldownUpdated(cooldown);
    S().previousCooldown = cooldown;
}

void RewardAd::AddPlayedGame() {
    if (S().counter) S().counter->GamePlayed();
}

bool RewardAd::IsRewardedVisible() { return S().visible; }

void RewardAd::Show(std::string placement, std::function<void()> rewardCallback, std::function<void()> closeCallback,
                    bool ignoreCooldown) {
    if (!ignoreCooldown && !IsReady()) return;
    RewardAdState& s = S();
    const std::uint64_t token = ++s.nextToken;
    // Stored before the layer is called, so an answer arriving inside ShowRewarded already finds
    // its token. Any earlier show still pending is overwritten, and its late result no longer
    // matches.
    s.pending = PendingShow{token, std::move(rewardCallback), std::move(closeCallback)};
    s.visible = true;
    kalden::Ads::ShowRewarded([token](bool rewarded) { OnResult(token, rewarded); }, std::move(placement));
}

void RewardAd::OnResult(std::uint64_t token, bool rewarded) {
    if (rewarded) RunRewardPath(token);
    else RunClosePath(token);
    // A callback may already have started the next show: only this show's callbacks go.
    if (S().pending && S().pending->token == token) S().pending.reset();
}

// The hidden signal carries no token, so it is taken to be about the pending show. When the result
// then arrives as not rewarded, closeRan turns the second close into a no-op.
void RewardAd::OnHidden() {
    if (S().pending) RunClosePath(S().pending->token);
}

void RewardAd::RunClosePath(std::uint64_t token) {
    RewardAdState& s = S();
    if (!s.pending || s.pending->token != token || s.pending->closeRan) return;
    s.pending->closeRan = true;
    if (s.counter) s.counter->AdShown();
    // Called through a copy, because the callback may call Show, which overwrites pending and
    // would destroy the function while it runs.
    std::function<void()> close = s.pending->close;
    if (close) close();
    PlaySuccessSound();
    // The close callback may have started the next show, which stays visible.
    if (!s.pending || s.pending->token == token) s.visible = false;
    AdClosed();
}

// Keeps its own flag, separate from closeRan, so a watched ad can run both paths. AdShown and
// AdClosed then happen once on each path, and listeners must cope with hearing AdClosed twice for
// one show.
void RewardAd::RunRewardPath(std::uint64_t token) {
    RewardAdState& s = S();
    if (!s.pending || s.pending->token != token || s.pending->rewardRan) return;
    s.pending->rewardRan = true;
    if (s.counter) s.counter->AdShown();
    std::function<void()> reward = s.pending->reward;
    if (reward) reward();
    PlaySuccessSound();
    AdClosed();
}

}  // namespace services::ads
