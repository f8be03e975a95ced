#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/timers/OwnedTimer.h"
#include "core/timers/TimerFactory.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "gameplay/match/ResurrectionConfig.h"

namespace gameplay::match {

// The rewarded ad a revive is paid with.
struct ResurrectionAd {
    std::function<bool()> isReady;
    // Shows the ad; `closed` runs when it closes, watched to the end or not.
    std::function<void(std::function<void()> closed)> show;

    // The game's rewarded ad, placement "defeat_resurrection", pacing respected.
    static ResurrectionAd Rewarded();
};

// The revive offers of one match: the decision countdown and the delay before the decline
// button (both on unscaled time, since the match stands still while the offer is open),
// and the ad that pays for a revive. One offer has one outcome: the ad's close revives at
// most once, however often the ad layer reports it.
class ResurrectionModel : public engine::di::IDisposable {
public:
    static constexpr const char* kPlacement = "defeat_resurrection";

    // Without timers the countdown never runs (tests of the revive road alone).
    explicit ResurrectionModel(const ResurrectionConfig& config, std::shared_ptr<core::timers::TimerFactory> timers = nullptr,
                               ResurrectionAd ad = ResurrectionAd::Rewarded());
    ~ResurrectionModel() override;

    engine::Event<> ResurrectRequest;
    engine::Event<> ResurrectionFinished;
    engine::Event<> DecisionTimerFinished;
    // Remaining and total seconds of the decision countdown.
    engine::Event<float, float> DecisionTimerTick;
    engine::Event<> DeclineButtonTimerFinished;

    int RevivesCount() const { return revivesCount_; }
    bool CanResurrect() const { return config_.EnableResurrection && revivesCount_ < config_.MaxResurrections; }
    bool ResurrectionEnabled() const { return config_.EnableResurrection; }
    int MaxRevivesCount() const { return config_.MaxResurrections; }
    const ResurrectionConfig& Config() const { return config_; }
    // An ad was started for the open offer and has not closed yet.
    bool AdRunning() const { return armed_; }

    // Restarts both timers from their full times (the popup opens).
    void StartTimers();
    // Starts the ad for a revive: false, with the timers left running, when no revive is
    // left or no ad is ready; otherwise the timers stop while the ad runs.
    bool TryStartResurrection();
    // Stops the decision countdown (the player declined).
    void DeclineResurrection();

    void Dispose() override;

private:
    void Finish(std::uint64_t offer);
    void Release();

    ResurrectionConfig config_;
    ResurrectionAd ad_;
    core::timers::TimerHandle decisionTimer_;
    core::timers::TimerHandle declineButtonTimer_;
    engine::ConnectionList timerConnections_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::uint64_t offer_ = 0;
    bool armed_ = false;
    int revivesCount_ = 0;
};

}  // namespace gameplay::match
