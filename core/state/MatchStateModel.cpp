/*
 * Moves a match through its phases: callers request each step, and the end animation passes to
 * MatchResults by itself when its timer finishes. The win and lose timers are created idle with
 * the model; the animation methods only set their length and start them. The first spawn zone or
 * game start is also counted in the statistics and reported.
 */
#include "core/state/MatchStateModel.h"

namespace core::state {

MatchStateModel::MatchStateModel(std::shared_ptr<IMatchModeInfo> gameMode, std::shared_ptr<stats::GameStatsModel> gameStats,
                                 std::shared_ptr<timers::TimerFactory> timerFactory,
                                 std::shared_ptr<IMatchStartReporter> reporter)
    : gameMode_(std::move(gameMode)),
      gameStats_(std::move(gameStats)),
      reporter_(std::move(reporter)),
      loseTimer_(timerFactory->Create(TIME_BEFORE_GAME_OVER, false)),
      winTimer_(timerFactory->Create(TIME_BEFORE_GAME_OVER, false)) {
    timerConnections_.Add(loseTimer_->TimerFinished.Connect([this] { OnEndTimerFinished(); }));
    timerConnections_.Add(winTimer_->TimerFinished.Connect([this] { OnEndTimerFinished(); }));
}

MatchStateModel::~MatchStateModel() { Dispose(); }

void MatchStateModel::StartPreGame() { ChangeState(MatchState::PreGame); }

void MatchStateModel::StartSpawnZone() {
    CountFirstStart();
    ChangeState(MatchState::StartZone);
}

void MatchStateModel::StartGame() {
    // The state changes before the count here, so on a direct start handlers still see
    // MatchStarted as false; StartSpawnZone counts first.
    ChangeState(MatchState::Game);
    if (reporter_) reporter_->AddPlayedGame();
    CountFirstStart();
}

void MatchStateModel::ShowResurrectionPopup(std::shared_ptr<const IDamageSource> source) {
    if (state_ != MatchState::Countdown && state_ != MatchState::StartZone && state_ != MatchState::Game) return;
    deathSource_ = std::move(source);
    ChangeState(MatchState::ResurrectionPopup);
}

void MatchStateModel::ContinueAfterResurrection() {
    if (state_ != MatchState::ResurrectionPopup) return;
    ChangeState(MatchState::Game);
}

void MatchStateModel::StartDefeatAnimation() {
    if (state_ != MatchState::Game && state_ != MatchState::ResurrectionPopup) return;
    ChangeState(MatchState::GameOverAnimation);
    // After Dispose the handle is empty: the state still changes, but no timer carries it on to
    // MatchResults.
    if (!loseTimer_) return;
    // SetTime has to precede Start, which counts on from whatever remains. A mode that answers 2.0
    // gives two seconds; without a mode it is 1.5.
    loseTimer_->SetTime(gameMode_ ? gameMode_->TimeBeforeLose() : TIME_BEFORE_GAME_OVER);
    loseTimer_->Start();
}

void MatchStateModel::StartVictoryAnimation() {
    if (state_ != MatchState::Countdown && state_ != MatchState::StartZone && state_ != MatchState::Game) return;
    ChangeState(MatchState::GameOverAnimation);
    if (!winTimer_) return;
    winTimer_->SetTime(gameMode_ ? gameMode_->TimeBeforeWin() : TIME_BEFORE_GAME_OVER);
    winTimer_->Start();
}

void MatchStateModel::SetState(MatchState state, bool notify) {
    state_ = state;
    if (notify) MatchStateChanged(state_);
}

void MatchStateModel::Dispose() {
    // The death source may be a controller that holds this model: let both go with the scene.
    deathSource_.reset();
    // The handlers capture a raw this, so they are cut before the timers are released.
    timerConnections_.Clear();
    loseTimer_.Reset();
    winTimer_.Reset();
}

void MatchStateModel::ChangeState(MatchState state) {
    state_ = state;
    MatchStateChanged(state_);
}

void MatchStateModel::CountFirstStart() {
    if (matchStarted_) return;
    // Set before calling out, so a handler that starts the game again cannot count the match
    // twice.
    matchStarted_ = true;
    int gamesStarted = 0;
    if (gameStats_) {
        gameStats_->AddGamesStarted(1);
        // Read after the increment: a saved total of 4 is reported as 5. Without statistics the
        // report carries 0.
        gamesStarted = gameStats_->GamesStarted();
    }
    if (reporter_) reporter_->SendLevelStart(gameMode_ ? gameMode_->ModeId() : std::string_view(), gamesStarted);
}

void MatchStateModel::OnEndTimerFinished() { ChangeState(MatchState::MatchResults); }

}  // namespace core::state
