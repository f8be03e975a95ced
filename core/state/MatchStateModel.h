#pragma once

#include <memory>

#include "core/state/DamageSourceType.h"
#include "core/state/IMatchModeInfo.h"
#include "core/state/IMatchStartReporter.h"
#include "core/state/StateEnums.h"
#include "core/stats/GameStatsModel.h"
#include "core/timers/OwnedTimer.h"
#include "core/timers/TimerFactory.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"

namespace core::state {

// The phases of one match scene. Every accepted transition stores the new state, then raises
// MatchStateChanged; a call from a state it does not allow does nothing at all. The end
// animation lasts the mode's TimeBeforeWin or TimeBeforeLose seconds of real time, so a slowed
// or stopped time scale does not lengthen it.
class MatchStateModel : public engine::di::IDisposable {
public:
    // The timers' initial length, seconds.
    static constexpr float TIME_BEFORE_GAME_OVER = 1.5f;

    MatchStateModel(std::shared_ptr<IMatchModeInfo> gameMode, std::shared_ptr<stats::GameStatsModel> gameStats,
                    std::shared_ptr<timers::TimerFactory> timerFactory, std::shared_ptr<IMatchStartReporter> reporter);
    ~MatchStateModel() override;

    engine::Event<MatchState> MatchStateChanged;

    MatchState State() const { return state_; }
    // What killed the player when the revive offer opened; null before that.
    const std::shared_ptr<const IDamageSource>& DeathSource() const { return deathSource_; }
    bool MatchStarted() const { return matchStarted_; }

    void StartPreGame();
    void StartSpawnZone();
    void StartGame();
    // From Countdown, StartZone or Game.
    void ShowResurrectionPopup(std::shared_ptr<const IDamageSource> source);
    // From ResurrectionPopup.
    void ContinueAfterResurrection();
    // From Game or ResurrectionPopup.
    void StartDefeatAnimation();
    // From Countdown, StartZone or Game.
    void StartVictoryAnimation();
    // Any state; the event only when `notify`.
    void SetState(MatchState state, bool notify);

    void Dispose() override;

private:
    void ChangeState(MatchState state);
    void CountFirstStart();
    void OnEndTimerFinished();

    std::shared_ptr<IMatchModeInfo> gameMode_;
    std::shared_ptr<stats::GameStatsModel> gameStats_;
    std::shared_ptr<IMatchStartReporter> reporter_;
    MatchState state_ = MatchState::None;
    std::shared_ptr<const IDamageSource> deathSource_;
    timers::TimerHandle loseTimer_;
    timers::TimerHandle winTimer_;
    engine::ConnectionList timerConnections_;
    bool matchStarted_ = false;
};

}  // namespace core::state
