/*
 * Gathers the models that a tile mode's rules work on and wires them to one shared arena config,
 * so tests can drive the rules without physics. The constructor takes the match state through
 * pre-game into the running game before each test. Tests add cars with AddCar and move time
 * through wall, which feeds clock and then gameTime.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/gameplayevents/QuestEventBus.h"
#include "core/gametime/GameTimeModel.h"
#include "core/participants/PlayersModel.h"
#include "core/state/MatchResultModel.h"
#include "core/state/MatchStateModel.h"
#include "core/stats/GameStatsModel.h"
#include "core/timers/TimerFactory.h"
#include "core/timers/TimerModel.h"
#include "engine/loop/Clock.h"
#include "engine/loop/WallClock.h"
#include "gameplay/match/ResurrectionModel.h"
#include "tests/gameplay/match/MatchFakes.h"

namespace modes::testing {

// A tile mode's match rules without a scene: fake cars in a two-bot arena, the match
// already under way, the game clock set by hand.
class MatchRulesFixture : public ::testing::Test {
protected:
    MatchRulesFixture() {
        // The two calls follow the match's own order: pre-game first, then the game.
        matchState->StartPreGame();
        matchState->StartGame();
    }

    std::shared_ptr<gameplay::match::fakes::FakeCar> AddCar(bool isPlayer) {
        auto car = std::make_shared<gameplay::match::fakes::FakeCar>(scene, isPlayer, isPlayer ? "Player" : "Bot");
        players->AddPlayer(car);
        return car;
    }

    // Declared above scene, which is constructed with it; members are built from top to bottom.
    const engine::scene::ComponentRegistry registry;
    engine::scene::SceneManager scene{engine::scene::AssetPaths{CP_TEST_BINARY_DIR}, registry};
    std::shared_ptr<engine::ManualWallClock> wall = std::make_shared<engine::ManualWallClock>();
    std::shared_ptr<engine::Clock> clock = std::make_shared<engine::Clock>(wall);
    std::shared_ptr<core::gametime::GameTimeModel> gameTime = std::make_shared<core::gametime::GameTimeModel>(clock);
    std::shared_ptr<core::stats::GameStatsModel> stats = std::make_shared<core::stats::GameStatsModel>();
    std::shared_ptr<core::participants::PlayersModel> players = std::make_shared<core::participants::PlayersModel>();
    std::shared_ptr<core::state::MatchResultModel> result = std::make_shared<core::state::MatchResultModel>();
    std::shared_ptr<core::gameplayevents::QuestEventBus> quests = std::make_shared<core::gameplayevents::QuestEventBus>();
    // Must precede matchState and resurrection, which are both initialised from it.
    std::shared_ptr<gameplay::match::BaseGameModeConfig> base = gameplay::match::fakes::ArenaConfig(2, false);
    // The timer factory and its model are made in place and not kept, so the fixture offers no
    // handle for advancing the match state's timers.
    std::shared_ptr<core::state::MatchStateModel> matchState = std::make_shared<core::state::MatchStateModel>(
        base, stats, std::make_shared<core::timers::TimerFactory>(std::make_shared<core::timers::TimerModel>()),
        std::make_shared<core::state::NullMatchStartReporter>());
    std::shared_ptr<gameplay::match::ResurrectionModel> resurrection =
        std::make_shared<gameplay::match::ResurrectionModel>(base->ResurrectionConfig);
};

}  // namespace modes::testing
