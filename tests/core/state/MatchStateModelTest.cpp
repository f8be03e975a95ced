/*
 * Drives the match state machine, the match result and the app state, and checks which calls
 * change them, what is raised and what is counted. The fixture's model makes its timers through a
 * factory over a shared timer model, and Frame ticks that model by hand, so the delay before the
 * results is measured in exact frame times. Started games are counted in the stats model, while
 * played games and level starts go to a recording reporter. The result and app state tests need no
 * timers and use their models alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/AppStateModel.h"
#include "core/state/MatchResultModel.h"
#include "core/state/MatchStateModel.h"
#include "core/timers/TimerController.h"

namespace core::state {
namespace {

// Level starts are kept as "mode:count" text, so comparing one list checks the mode, the count and
// the number of calls together.
struct RecordingReporter : IMatchStartReporter {
    void AddPlayedGame() override { ++playedGames; }
    void SendLevelStart(std::string_view modeId, int gamesStarted) override {
        // The view does not own its characters, so they are copied into a string before being
        // stored.
        levelStarts.push_back(std::string(modeId) + ":" + std::to_string(gamesStarted));
    }
    int playedGames = 0;
    std::vector<std::string> levelStarts;
};

class MatchStateFixture : public testing::Test {
protected:
    // Members are initialized in declaration order, so timerModel_, stats_, reporter_ and mode_
    // exist before the controller and model_ that take them. The mode's numbers are 1 second
    // before the results after a win and 2 seconds after a defeat.
    MatchStateFixture()
        : timerModel_(std::make_shared<timers::TimerModel>()),
          timerController_(timerModel_, std::make_shared<engine::Clock>()),
          stats_(std::make_shared<stats::GameStatsModel>()),
          reporter_(std::make_shared<RecordingReporter>()),
          mode_(std::make_shared<FixedMatchModeInfo>("sumo", 1.0f, 2.0f)),
          model_(mode_, stats_, std::make_shared<timers::TimerFactory>(timerModel_), reporter_) {
        // Subscribing in the constructor body is possible because events_ is built by then, and it
        // records changes from the first one a test makes.
        changes_ = model_.MatchStateChanged.Connect([this](MatchState state) { events_.push_back(state); });
    }

    // One frame of `realSeconds` with the time scale at `scale`.
    void Frame(float realSeconds, float scale = 1.0f) {
        // FrameTime takes scaled time first and real time second. With a scale of 0 the first is 0
        // and real time still passes. The time is passed in directly, so the clock given to the
        // controller does not matter here.
        timerController_.Tick(timers::FrameTime{realSeconds * scale, realSeconds});
    }

    std::shared_ptr<timers::TimerModel> timerModel_;
    timers::TimerController timerController_;
    std::shared_ptr<stats::GameStatsModel> stats_;
    std::shared_ptr<RecordingReporter> reporter_;
    std::shared_ptr<FixedMatchModeInfo> mode_;
    MatchStateModel model_;
    std::vector<MatchState> events_;
    // Declared last and so destroyed first, before the events_ list its handler writes to and
    // before the model it is connected to.
    engine::Connection changes_;
};

// One row of the transition table. The call is a plain function pointer, so the rows use the small
// free functions below. The target state is read only for accepted rows, which is why refused rows
// leave it as {}.
struct GuardCase {
    MatchState from;
    void (*call)(MatchStateModel&);
    bool accepted;
    MatchState to;
};

class MatchStateGuards : public MatchStateFixture, public testing::WithParamInterface<GuardCase> {};

TEST_P(MatchStateGuards, TransitionInTheWrongStateIsIgnoredSilently) {
    const GuardCase& c = GetParam();
    // The starting state is forced without an event, so events_ holds just what the tested call
    // raises.
    model_.SetState(c.from, false);
    c.call(model_);
    if (c.accepted) {
        EXPECT_EQ(model_.State(), c.to);
        // Comparing the whole list also proves that the change was raised exactly once.
        EXPECT_EQ(events_, std::vector<MatchState>{c.to});
    } else {
        // A refused call leaves no trace: the state stays and no event is raised, so callers get
        // no signal that it was ignored.
        EXPECT_EQ(model_.State(), c.from);
        EXPECT_TRUE(events_.empty());
    }
}

// The source's type is Damage, which a later test reads back through DeathSource.
void Revive(MatchStateModel& m) { m.ShowResurrectionPopup(std::make_shared<TypedDamageSource>(DamageSourceType::Damage)); }
void Continue(MatchStateModel& m) { m.ContinueAfterResurrection(); }
void Defeat(MatchStateModel& m) { m.StartDefeatAnimation(); }
void Victory(MatchStateModel& m) { m.StartVictoryAnimation(); }

// The rules are not symmetrical. Victory is accepted in the start zone and Defeat is not, while
// from the resurrection popup Defeat is accepted and Victory is not. GameOverAnimation refuses
// both Revive and Victory, so a match that is ending can be neither resumed nor won again.
INSTANTIATE_TEST_SUITE_P(
    Table, MatchStateGuards,
    testing::Values(GuardCase{MatchState::Game, Revive, true, MatchState::ResurrectionPopup},
                    GuardCase{MatchState::Countdown, Revive, true, MatchState::ResurrectionPopup},
                    GuardCase{MatchState::StartZone, Revive, true, MatchState::ResurrectionPopup},
                    GuardCase{MatchState::PreGame, Revive, false, {}},
                    GuardCase{MatchState::GameOverAnimation, Revive, false, {}},
                    GuardCase{MatchState::ResurrectionPopup, Continue, true, MatchState::Game},
                    GuardCase{MatchState::Game, Continue, false, {}},
                    GuardCase{MatchState::Game, Defeat, true, MatchState::GameOverAnimation},
                    GuardCase{MatchState::ResurrectionPopup, Defeat, true, MatchState::GameOverAnimation},
                    GuardCase{MatchState::StartZone, Defeat, false, {}},
                    GuardCase{MatchState::MatchResults, Defeat, false, {}},
                    GuardCase{MatchState::Countdown, Victory, true, MatchState::GameOverAnimation},
                    GuardCase{MatchState::StartZone, Victory, true, MatchState::GameOverAnimation},
                    GuardCase{MatchState::Game, Victory, true, MatchState::GameOverAnimation},
                    GuardCase{MatchState::ResurrectionPopup, Victory, false, {}},
                    GuardCase{MatchState::GameOverAnimation, Victory, false, {}}));

TEST_F(MatchStateFixture, StartGameTwiceCountsTwoPlayedGamesButOneStart) {
    model_.StartGame();
    model_.StartGame();
    // A repeated call reports another played game, but the start is counted once. The 1 in
    // "sumo:1" is the started-games count after it was raised.
    EXPECT_EQ(reporter_->playedGames, 2);
    EXPECT_EQ(stats_->GamesStarted(), 1);
    EXPECT_EQ(reporter_->levelStarts, std::vector<std::string>{"sumo:1"});
}

TEST_F(MatchStateFixture, StartZoneCountsTheStartBeforeItsStateAndGameCountsThePlayedGame) {
    std::vector<std::string> order;
    // Both handlers append to the same list, so its order is the order in which the events went
    // out.
    engine::Connection stats = stats_->DataUpdated.Connect([&] { order.push_back("stats"); });
    engine::Connection state = model_.MatchStateChanged.Connect([&](MatchState) { order.push_back("state"); });
    model_.StartSpawnZone();
    // The statistics change before the state does, so a listener to the state event already sees
    // the new count.
    EXPECT_EQ(order, (std::vector<std::string>{"stats", "state"}));
    EXPECT_EQ(reporter_->levelStarts, std::vector<std::string>{"sumo:1"});
    EXPECT_EQ(reporter_->playedGames, 0);
    // The start was counted on entering the zone, so moving on to the game adds a played game and
    // leaves GamesStarted at 1.
    model_.StartGame();
    EXPECT_EQ(reporter_->playedGames, 1);
    EXPECT_EQ(stats_->GamesStarted(), 1);
}

TEST_F(MatchStateFixture, ContinueAfterResurrectionCountsNoPlayedGame) {
    model_.StartGame();
    Revive(model_);
    // Goes back to Game without passing through StartGame, which would add a second played game.
    // The death source stays readable after the continue.
    model_.ContinueAfterResurrection();
    EXPECT_EQ(reporter_->playedGames, 1);
    EXPECT_EQ(model_.DeathSource()->Type(), DamageSourceType::Damage);
}

TEST_F(MatchStateFixture, DefeatReachesResultsAfterTimeBeforeLoseOfRealTimeAtScaleZero) {
    model_.StartGame();
    // A zero-length frame moves the timers from the queue to the running list without using up any
    // of their time.
    Frame(0.0f);  // the queued timers join
    model_.StartDefeatAnimation();
    // 19 frames of 0.1 add up to about 1.9 real seconds, just short of 2. The next 0.11 brings it
    // to about 2.01, with a margin for float rounding. The scaled time stays 0 throughout, so the
    // delay has to run on real time.
    for (int i = 0; i < 19; ++i) Frame(0.1f, 0.0f);
    EXPECT_EQ(model_.State(), MatchState::GameOverAnimation);
    Frame(0.11f, 0.0f);
    EXPECT_EQ(model_.State(), MatchState::MatchResults);
}

TEST_F(MatchStateFixture, VictoryUsesTimeBeforeWin) {
    model_.StartGame();
    Frame(0.0f);
    model_.StartVictoryAnimation();
    // Real time reaches 0.9 and then 1.05, passing the 1 second limit on the second frame. Scaled
    // time would be only about 0.26 by then, so a timer on game time would still be running.
    Frame(0.9f, 0.25f);
    EXPECT_EQ(model_.State(), MatchState::GameOverAnimation);
    Frame(0.15f, 0.25f);
    EXPECT_EQ(model_.State(), MatchState::MatchResults);
}

TEST_F(MatchStateFixture, DisposedModelHearsNoTimer) {
    model_.StartGame();
    Frame(0.0f);
    model_.StartDefeatAnimation();
    // Disposed in the middle of the animation. The 3 seconds that follow are longer than the 2
    // second delay, yet the state stays, and the ticks also clear the model's timers from the
    // shared list.
    model_.Dispose();
    for (int i = 0; i < 30; ++i) Frame(0.1f);
    EXPECT_EQ(model_.State(), MatchState::GameOverAnimation);
    EXPECT_TRUE(timerModel_->Timers().empty());
}

TEST_F(MatchStateFixture, DisposeLetsGoOfTheDeathSourceSoAControllerThatIsOneIsFreed) {
    // A fall's source is the game-over controller, which holds this model in turn.
    auto source = std::make_shared<TypedDamageSource>(DamageSourceType::OutOfBoundsFall);
    const std::weak_ptr<TypedDamageSource> watched = source;
    model_.StartGame();
    // Moving the pointer leaves this test without a reference of its own, so the weak pointer
    // shows whether the model still owns the source.
    model_.ShowResurrectionPopup(std::move(source));
    // Without this check the last one would also pass if the model had never kept the source.
    ASSERT_FALSE(watched.expired());
    model_.Dispose();
    EXPECT_TRUE(watched.expired());
}

TEST_F(MatchStateFixture, SetStateRaisesOnlyWhenAsked) {
    model_.SetState(MatchState::Countdown, false);
    EXPECT_TRUE(events_.empty());
    model_.SetState(MatchState::Game, true);
    EXPECT_EQ(events_, std::vector<MatchState>{MatchState::Game});
}

TEST(MatchResultModel, FirstGameOverWinsAndFinishesTheMatch) {
    MatchResultModel model(2.0f, 0.5f);
    std::vector<MatchFinishStatus> statuses;
    std::vector<MatchResult> results;
    engine::Connection a = model.MatchFinishStatusChanged.Connect([&](MatchFinishStatus s) { statuses.push_back(s); });
    engine::Connection b = model.MatchResultChanged.Connect([&](MatchResult r) { results.push_back(r); });
    // Leave is the value before any outcome, so an abandoned match reports it without a call.
    EXPECT_EQ(model.ResultAnalytic(), MatchResultAnalytic::Leave);
    model.GameOver(MatchResult::Victory, MatchResultAnalytic::Win);
    // The first outcome is final: neither the later defeat nor the quit changes a value or raises
    // an event.
    model.GameOver(MatchResult::Defeat, MatchResultAnalytic::Fall);
    model.MatchFinishQuit();
    EXPECT_EQ(model.Result(), MatchResult::Victory);
    EXPECT_EQ(model.ResultAnalytic(), MatchResultAnalytic::Win);
    EXPECT_EQ(model.FinishStatus(), MatchFinishStatus::Finished);
    EXPECT_EQ(statuses, std::vector<MatchFinishStatus>{MatchFinishStatus::Finished});
    EXPECT_EQ(results, std::vector<MatchResult>{MatchResult::Victory});
    EXPECT_FLOAT_EQ(model.WinRewardMultiplier(), 2.0f);
}

TEST(MatchResultModel, QuitBeforeGameOverClosesToMenuAndLaterGameOverKeepsIt) {
    MatchResultModel model;
    model.MatchFinishQuit();
    EXPECT_EQ(model.FinishStatus(), MatchFinishStatus::ClosedToMenu);
    // Quitting settles how the match was closed but gives no result.
    EXPECT_EQ(model.Result(), MatchResult::None);
    EXPECT_EQ(model.ResultAnalytic(), MatchResultAnalytic::Leave);
    model.MatchFinishRestart();
    // Status and result are settled separately. The restart and the late defeat leave ClosedToMenu
    // alone, while the result, still None, is filled in.
    model.GameOver(MatchResult::Defeat, MatchResultAnalytic::Lose);
    EXPECT_EQ(model.FinishStatus(), MatchFinishStatus::ClosedToMenu);
    EXPECT_EQ(model.Result(), MatchResult::Defeat);
}

TEST(DamageSourceType, MapsToAnalyticsAndRefusesUnknownValues) {
    EXPECT_EQ(ToMatchResultAnalytic(DamageSourceType::None), MatchResultAnalytic::Lose);
    EXPECT_EQ(ToMatchResultAnalytic(DamageSourceType::OutOfBoundsFall), MatchResultAnalytic::Fall);
    EXPECT_EQ(ToMatchResultAnalytic(DamageSourceType::TimeOut), MatchResultAnalytic::Lose);
    EXPECT_EQ(ToMatchResultAnalytic(DamageSourceType::Damage), MatchResultAnalytic::Death);
    try {
        // 9 is outside the known values, and the mapping must throw and not pick a default. FAIL
        // is reached only when nothing was thrown.
        ToMatchResultAnalytic(static_cast<DamageSourceType>(9));
        FAIL();
    } catch (const std::out_of_range& e) {
        // Only the argument's name is looked for, so the rest of the message can change freely.
        EXPECT_NE(std::string(e.what()).find("damageSourceType"), std::string::npos);
    }
}

TEST(AppStateModel, EveryCallStoresThenRaisesEvenWhenUnchanged) {
    AppStateModel model;
    std::vector<AppState> seen;
    engine::Connection c = model.GameStateChanged.Connect([&](AppState s) {
        // Read inside the handler, this shows that the new state is stored before the event is
        // raised.
        EXPECT_EQ(model.State(), s);
        seen.push_back(s);
    });
    model.StartSwitchingScenes();
    // Repeating the same state raises again, so listeners must cope with receiving a state they
    // already have.
    model.StartSwitchingScenes();
    model.MainMenu();
    EXPECT_EQ(seen, (std::vector<AppState>{AppState::SceneSwitch, AppState::SceneSwitch, AppState::Menu}));
}

}  // namespace
}  // namespace core::state
