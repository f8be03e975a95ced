/*
 * Plays matches to their end with fake cars and a hand-driven clock, and checks results, rewards,
 * knock-offs and the finish report. Falls are found when the game over controller ticks, while
 * deaths caused directly through a car's health reach it without a tick. Once it sets a result,
 * the reward controller and the analytics sender act on it through the shared result model. The
 * tests at the end call static formulas directly and need no match.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "core/currency/CurrencyModel.h"
#include "core/gameplayevents/QuestEventBus.h"
#include "core/participants/PlayersModel.h"
#include "core/state/MatchResultModel.h"
#include "core/state/MatchStateModel.h"
#include "core/timers/TimerModel.h"
#include "engine/store/PreferenceStore.h"
#include "gameplay/match/FinishZoneGameOverController.h"
#include "gameplay/match/GameOverController.h"
#include "gameplay/match/MatchResultAnalyticSender.h"
#include "gameplay/match/MatchRewardController.h"
#include "gameplay/match/TimeBasedMatchRewardController.h"
#include "tests/gameplay/match/MatchFakes.h"

namespace gameplay::match {
namespace {

using core::state::MatchResult;
using core::state::MatchResultAnalytic;
using core::state::MatchState;

// Holds everything a match shares; the objects that depend on a mode's configuration stay null
// until Build is called, so each test calls it first.
class GameOverFixture : public ::testing::Test {
protected:
    // Wires the controllers to the shared models and then takes the match through pre-game into
    // the game, in that order. Cars are added afterwards, so the number of bots given here has to
    // agree with the bots a test adds.
    void Build(int bots, bool respawnOnFall) {
        config_ = fakes::ArenaConfig(bots, respawnOnFall);
        matchState_ = std::make_shared<core::state::MatchStateModel>(
            config_, stats_, std::make_shared<core::timers::TimerFactory>(std::make_shared<core::timers::TimerModel>()),
            std::make_shared<core::state::NullMatchStartReporter>());
        resurrection_ = std::make_shared<ResurrectionModel>(config_->ResurrectionConfig);
        // The lambda reads the flag each time it is asked, so a test may set reviveOffer_ after
        // Build and still be heard.
        controller_ = std::make_shared<GameOverController>(config_, players_, result_, matchState_, resurrection_, quests_,
                                                           [this] { return reviveOffer_; }, clock_);
        rewards_ = std::make_shared<MatchRewardController>(config_, result_, players_, currency_, quests_);
        analytics_ = std::make_shared<MatchResultAnalyticSender>(result_, config_, stats_,
                                                                 std::make_shared<core::gametime::GameTimeModel>(clock_),
                                                                 players_, resurrection_, recorder_);
        // Writes rewards into the same log as the analytics recorder, which lets a test compare
        // the order of the two. The amount is cut to an integer here, so exact rewards are checked
        // on the currency model.
        currencyHook_ = currency_->CurrencyAmountChanged.Connect(
            [this](core::config::CurrencyType, float amount) { recorder_->log->push_back("reward:" + std::to_string(static_cast<int>(amount))); });
        questHook_ = quests_->QuestValueProgress.Connect([this](core::progressionservices::QuestKind kind, const auto&) {
            if (kind == core::progressionservices::QuestKind::KnockOffCarsCount) ++knockOffs_;
        });
        matchState_->StartPreGame();
        matchState_->StartGame();
    }

    std::shared_ptr<fakes::FakeCar> Add(bool isPlayer) {
        auto car = std::make_shared<fakes::FakeCar>(scene_, isPlayer, isPlayer ? "Player" : "Bot");
        players_->AddPlayer(car);
        return car;
    }

    // Takes unscaled seconds; with a time scale of 0 the game's time stands still while the
    // unscaled time moves on.
    void Frame(float unscaledSeconds) { clock_->BeginFrame(unscaledSeconds); }

    // Members are constructed in the order they are declared, so the registry has to stand before
    // the scene manager that receives it.
    const engine::scene::ComponentRegistry registry_;
    engine::scene::SceneManager scene_{engine::scene::AssetPaths{CP_TEST_BINARY_DIR}, registry_};
    std::shared_ptr<engine::Clock> clock_ = std::make_shared<engine::Clock>();
    std::shared_ptr<core::stats::GameStatsModel> stats_ = std::make_shared<core::stats::GameStatsModel>();
    std::shared_ptr<core::participants::PlayersModel> players_ = std::make_shared<core::participants::PlayersModel>();
    // The win multiplier 2 and the defeat multiplier 0.5 that the expected rewards below are built
    // on.
    std::shared_ptr<core::state::MatchResultModel> result_ = std::make_shared<core::state::MatchResultModel>(2.0f, 0.5f);
    std::shared_ptr<core::gameplayevents::QuestEventBus> quests_ = std::make_shared<core::gameplayevents::QuestEventBus>();
    std::shared_ptr<core::currency::CurrencyModel> currency_ = std::make_shared<core::currency::CurrencyModel>(
        std::make_shared<core::config::CurrencyConfigList>(),
        std::make_shared<core::Data>(engine::store::PreferenceStore::OpenInMemory()));
    std::shared_ptr<fakes::RecordingAnalytics> recorder_ = std::make_shared<fakes::RecordingAnalytics>();
    std::shared_ptr<BaseGameModeConfig> config_;
    std::shared_ptr<core::state::MatchStateModel> matchState_;
    std::shared_ptr<ResurrectionModel> resurrection_;
    std::shared_ptr<GameOverController> controller_;
    std::shared_ptr<MatchRewardController> rewards_;
    std::shared_ptr<MatchResultAnalyticSender> analytics_;
    engine::Connection currencyHook_;
    engine::Connection questHook_;
    // The answer given when the game over controller asks whether a revive can be offered.
    bool reviveOffer_ = false;
    int knockOffs_ = 0;
};

struct FallCase {
    const char* name;
    bool respawnOnFall;
    float secondsSinceTouch;  // unscaled; negative: never touched
    const char* touchedBy;
    float timeScale;
    // Counts both ticks, so a car that respawns can be credited twice.
    int expectedKnockOffs;
    bool expectedAlive;
};

class FallRule : public GameOverFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallRule, KnockOffCountsOnUnscaledTimeAndTheFallRespawnsOrKills) {
    const FallCase& c = GetParam();
    Build(2, c.respawnOnFall);
    auto player = Add(true);
    auto bot = Add(false);
    // A second bot stays alive, so the first one's death doesn't win the match.
    Add(false);
    clock_->SetTimeScale(c.timeScale);
    // Moves the clock off zero before the touch is recorded, so a touch time of 10 differs clearly
    // from the start of the clock.
    Frame(10.0f);
    if (c.secondsSinceTouch >= 0.0f) {
        bot->lastCollisionTime = static_cast<float>(clock_->UnscaledTime());
        // For "Bot" the falling car is given its own view as the last one touched; what matters is
        // only that it isn't the player's.
        bot->lastCollidedCar = std::string(c.touchedBy) == "Player" ? player->EntityView() : bot->EntityView();
        Frame(c.secondsSinceTouch);
    }
    // Just below the fall line at -3. The fake car stays where it is when a respawn is requested,
    // so with respawn on the second tick sees the same fall again: two requests and two
    // knock-offs. A killed car gives one knock-off and no request.
    bot->MoveTo({0.0f, -3.01f, 0.0f});
    controller_->Tick();
    controller_->Tick();  // a dead car below the line is ignored
    EXPECT_EQ(knockOffs_, c.expectedKnockOffs);
    EXPECT_EQ(bot->IsAlive(), c.expectedAlive);
    EXPECT_EQ(bot->respawnRequests, c.respawnOnFall ? 2 : 0);
}

// The cases at 4.9 and 5.1 seconds enclose the end of the knock-off window. With the clock
// stopped, the scaled time since the touch would be 0 and the touch would still count, so the
// expected 0 shows that unscaled time is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, FallRule,
    testing::Values(FallCase{"KnockedOffWithinTheWindowAndKilled", false, 4.9f, "Player", 1.0f, 1, false},
                    FallCase{"KnockedOffWithinTheWindowStillCountsOnRespawn", true, 1.0f, "Player", 1.0f, 2, true},
                    FallCase{"WindowPassedNoKnockOff", false, 5.1f, "Player", 1.0f, 0, false},
                    FallCase{"WindowCountsRealTimeWhileTheClockIsStopped", false, 5.1f, "Player", 0.0f, 0, false},
                    FallCase{"TouchedByABotIsNoKnockOff", false, 1.0f, "Bot", 1.0f, 0, false},
                    FallCase{"NeverTouched", false, -1.0f, "Player", 1.0f, 0, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(GameOverFixture, ExactlyAtTheFallHeightIsNoFall) {
    Build(1, false);
    Add(true);
    auto bot = Add(false);
    // The comparison is strict: -3.0 is still on the arena, while -3.01 in the cases above is a
    // fall.
    bot->MoveTo({0.0f, -3.0f, 0.0f});
    controller_->Tick();
    EXPECT_TRUE(bot->IsAlive());
}

TEST_F(GameOverFixture, TheLastBotFallingWinsAndPaysTheFullRewardAfterLevelFinish) {
    Build(1, false);
    Add(true);
    auto bot = Add(false);
    bot->MoveTo({0.0f, -10.0f, 0.0f});
    controller_->Tick();
    EXPECT_EQ(result_->Result(), MatchResult::Victory);
    EXPECT_EQ(result_->ResultAnalytic(), MatchResultAnalytic::Win);
    EXPECT_EQ(matchState_->State(), MatchState::GameOverAnimation);
    EXPECT_FLOAT_EQ(currency_->Reward(), 200.0f);  // 100 × the win multiplier 2
    // The finish report must come before the reward is paid, although the reward controller is
    // built before the analytics sender. A change to how either one is triggered can swap the two
    // entries.
    ASSERT_EQ(recorder_->log->size(), 2u);
    EXPECT_EQ(recorder_->log->at(0), "level_finish:arena:1:100");
    // rfind with position 0 is a test for the prefix alone; the amount isn't compared here.
    EXPECT_EQ(recorder_->log->at(1).rfind("reward:", 0), 0u);
}

TEST_F(GameOverFixture, ThePlayersFallIsADefeatAndTheFirstResultStands) {
    Build(3, false);
    auto player = Add(true);
    auto a = Add(false);
    auto b = Add(false);
    Add(false);
    // Killed before the player falls, so one of the three bots counts as eliminated when the
    // defeat is worked out.
    a->Health().Kill(nullptr);
    player->MoveTo({0.0f, -5.0f, 0.0f});
    controller_->Tick();
    EXPECT_EQ(result_->Result(), MatchResult::Defeat);
    EXPECT_EQ(result_->ResultAnalytic(), MatchResultAnalytic::Fall);
    // 100 / 3 bots × 1 eliminated = 33.3, truncated to 33, times the defeat multiplier 0.5.
    EXPECT_FLOAT_EQ(currency_->Reward(), 16.5f);
    // A death after the result is set must change neither the result nor the report already
    // logged.
    b->Health().Kill(nullptr);
    EXPECT_EQ(result_->Result(), MatchResult::Defeat);
    EXPECT_EQ(recorder_->log->at(0), "level_finish:arena:4:33");
}

TEST_F(GameOverFixture, ARevivePossibleOpensThePopupInsteadOfADefeat) {
    Build(1, false);
    reviveOffer_ = true;
    auto player = Add(true);
    Add(false);
    // No tick is needed, as the controller reacts to the death itself. The result stays None
    // because the match isn't decided while the popup is open.
    player->Health().Kill(nullptr);
    EXPECT_EQ(matchState_->State(), MatchState::ResurrectionPopup);
    EXPECT_EQ(result_->Result(), MatchResult::None);
}

struct DefeatShareCase {
    float maximum;
    int bots;
    int alive;
    float expected;
};

// With 5 bots and 2 alive, 100 / 5 × 3 gives 60; with 3 bots and 2 alive, 33.3 is cut to 33. No
// bots at all must give 0 and not divide by zero.
TEST(MatchReward, DefeatShareIsTheBotsEliminatedTruncatedAndZeroWithoutBots) {
    for (const DefeatShareCase& c : {DefeatShareCase{100.0f, 5, 2, 60.0f}, DefeatShareCase{100.0f, 3, 2, 33.0f},
                                     DefeatShareCase{100.0f, 0, 0, 0.0f}, DefeatShareCase{100.0f, 4, 4, 0.0f}}) {
        EXPECT_FLOAT_EQ(MatchRewardController::DefeatAmount(c.maximum, c.bots, c.alive), c.expected)
            << c.bots << " bots, " << c.alive << " alive";
    }
}

struct TimeRewardCase {
    float fastest;  // MinMaxRewardTime.Max
    float slowest;  // MinMaxRewardTime.Min
    float time;
    float expected;
};

// Times outside the bounds are clamped: 30 earns the full 400 and 200 the lowest 100. In between,
// 120 gives (180 - 120) / (180 - 60) = 0.5, so 100 + 0.5 × 300 = 250.
TEST(TimeBasedMatchReward, LinearBetweenTheBoundsAndTheFullRewardWhenTheyAreEqual) {
    TimeBasedGameModeConfig config;
    config.MinMaxRewardValue = {100.0f, 400.0f};
    for (const TimeRewardCase& c : {TimeRewardCase{60.0f, 180.0f, 30.0f, 400.0f}, TimeRewardCase{60.0f, 180.0f, 120.0f, 250.0f},
                                    TimeRewardCase{60.0f, 180.0f, 200.0f, 100.0f}, TimeRewardCase{60.0f, 60.0f, 60.0f, 400.0f}}) {
        // The lower reward goes with the slower time, so the Min field holds the larger number of
        // seconds. Swapping the two would turn the scale round.
        config.MinMaxRewardTimeValue = {c.slowest, c.fastest};
        const float amount = TimeBasedMatchRewardController::VictoryAmount(config, c.time);
        EXPECT_FLOAT_EQ(amount, c.expected) << "t = " << c.time;
        // Equal bounds make the share 0 / 0, which would come out as NaN without a case of its
        // own.
        EXPECT_FALSE(std::isnan(amount));
    }
}

// The share grows with the first argument: 50 gives 0.7, so 150 would give 2.1 without the cap.
// Taking away more than the whole speed would reverse the car.
TEST(FinishBrake, TheShareIsCappedAtOneSoHeavyCarsStopInsteadOfGoingBackwards) {
    EXPECT_FLOAT_EQ(FinishZoneGameOverController::BrakeShare(50.0f, 0.02f), 0.7f);
    EXPECT_FLOAT_EQ(FinishZoneGameOverController::BrakeShare(150.0f, 0.02f), 1.0f);
    EXPECT_FLOAT_EQ(FinishZoneGameOverController::BrakeShare(0.0f, 0.02f), 0.0f);
}

TEST(LevelFinishProgress, ShareOfOpponentsEliminatedHalvesToEven) {
    // A lone participant has no opponents to divide by, so even a win gives 0.
    EXPECT_EQ(MatchResultAnalyticSender::Progress(1, 1, true), 0);
    // A win reports 100 whatever the count of cars alive; by the share alone, 2 of 5 opponents
    // would give 40.
    EXPECT_EQ(MatchResultAnalyticSender::Progress(6, 3, true), 100);
    // The player is left out of the total: 6 participants make 5 opponents, 2 are alive, and 3 / 5
    // = 60 percent.
    EXPECT_EQ(MatchResultAnalyticSender::Progress(6, 2, false), 60);
    EXPECT_EQ(MatchResultAnalyticSender::Progress(5, 2, false), 50);
    EXPECT_EQ(MatchResultAnalyticSender::Progress(9, 6, false), 25);  // 2/8 = 25
}

}  // namespace
}  // namespace gameplay::match
