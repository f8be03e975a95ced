/*
 * Runs the revive offer around two timers and one ad. StartTimers opens the countdown,
 * TryStartResurrection stops it and arms a numbered offer, and the ad's close callback leads to
 * Finish, which counts the revive and raises the events. The pair armed_ and offer_ decides
 * whether a close still counts.
 */
#include "gameplay/match/ResurrectionModel.h"

#include "services/ads/RewardAd.h"

namespace gameplay::match {

ResurrectionAd ResurrectionAd::Rewarded() {
    return {[] { return services::ads::RewardAd::IsReady(); },
            [](std::function<void()> closed) {
                services::ads::RewardAd::Show(ResurrectionModel::kPlacement, {}, std::move(closed));
            }};
}

ResurrectionModel::ResurrectionModel(const ResurrectionConfig& config, std::shared_ptr<core::timers::TimerFactory> timers,
                                     ResurrectionAd ad)
    : config_(config), ad_(std::move(ad)) {
    if (!timers) return;
    decisionTimer_ = timers->Create(config_.TimeBeforeDefeat, false);
    declineButtonTimer_ = timers->Create(config_.TimeBeforeDeclineButton, false);
    core::timers::Timer* decision = decisionTimer_.Get();
    timerConnections_ += decision->TimerTick.Connect(
        [this, decision](float) { DecisionTimerTick(decision->RemainingTime(), decision->MaxTime()); });
    timerConnections_ += decision->TimerFinished.Connect([this] { DecisionTimerFinished(); });
    timerConnections_ += declineButtonTimer_->TimerFinished.Connect([this] { DeclineButtonTimerFinished(); });
}

ResurrectionModel::~ResurrectionModel() { Release(); }

void ResurrectionModel::Dispose() { Release(); }

void ResurrectionModel::Release() {
    // The connections go first, because the tick handler holds a raw pointer to the timer that the
    // next line gives up.
    timerConnections_.Clear();
    decisionTimer_.Reset();
    declineButtonTimer_.Reset();
    // A close that arrives after Dispose finds this false and revives nobody.
    armed_ = false;
}

void ResurrectionModel::StartTimers() {
    if (decisionTimer_) decisionTimer_->Restart();
    if (declineButtonTimer_) declineButtonTimer_->Restart();
}

bool ResurrectionModel::TryStartResurrection() {
    if (!CanResurrect() || armed_) return false;
    // No ad would answer: keep the countdown running so the offer still ends.
    if (!ad_.isReady || !ad_.isReady()) return false;
    if (decisionTimer_) decisionTimer_->Stop();
    if (declineButtonTimer_) declineButtonTimer_->Stop();
    // The callback keeps its own number, so a repeated close of offer 1 is ignored even while
    // offer 2 is armed.
    const std::uint64_t offer = ++offer_;
    // Armed before the show call, so a close reported from inside it already passes the check in
    // Finish.
    armed_ = true;
    // The callback may outlive the model; once life_ is destroyed this pointer expires and the
    // captured this is not used.
    std::weak_ptr<int> life = life_;
    if (ad_.show) {
        ad_.show([this, life, offer] {
            if (!life.expired()) Finish(offer);
        });
    }
    return true;
}

void ResurrectionModel::DeclineResurrection() {
    if (decisionTimer_) decisionTimer_->Stop();
    if (declineButtonTimer_) declineButtonTimer_->Stop();
}

void ResurrectionModel::Finish(std::uint64_t offer) {
    if (!armed_ || offer != offer_) return;
    // State changes before the events: with MaxResurrections at 1, a handler already sees
    // CanResurrect() return false.
    armed_ = false;
    ++revivesCount_;
    ResurrectRequest();
    ResurrectionFinished();
}

}  // namespace gameplay::match
