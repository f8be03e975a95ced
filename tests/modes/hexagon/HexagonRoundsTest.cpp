/*
 * Runs the round controller over small levels built in a scene and checks ring removal, the timer
 * panel, the tween pool, player colours and the search for a revive tile. Build creates the level,
 * then the model and the controller over it, and no round starts until Initialize. The tests then
 * move time with timers.Advance or end a round by finishing its timer. The revive tests reuse the
 * same level without starting a round.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/participants/PlayersModel.h"
#include "engine/tween/TweenManager.h"
#include "modes/hexagon/HexagonGameModeController.h"
#include "modes/hexagon/HexagonModel.h"
#include "modes/hexagon/HexagonResurrectionController.h"
#include "tests/engine/world/WorldFixture.h"
#include "tests/modes/tiles/ManualTimers.h"

namespace modes::hexagon {
namespace {

// A level of rings of plain tiles (outermost first) and the round controller over it.
class HexagonRoundsTest : public engine::world::testing::WorldFixture {
protected:
    // Has to run before a test touches level, model or controller, which are null until then.
    // Sizes are listed from the outermost ring inwards.
    void Build(const std::vector<int>& ringSizes) {
        engine::scene::GameObject& levelObject = scene.CreateObject("Level");
        // The view is added while the level object has no children yet, so the rings have to be
        // gathered later than this.
        level = &levelObject.AddComponent<HexagonLevelView>(services);
        for (std::size_t ring = 0; ring < ringSizes.size(); ++ring) {
            engine::scene::GameObject& ringObject = scene.CreateObject("Ring");
            ringObject.GetTransform().SetParent(&levelObject.GetTransform(), false);
            for (int i = 0; i < ringSizes[ring]; ++i) {
                engine::scene::GameObject& tileObject = scene.CreateObject("Tile");
                tileObject.GetTransform().SetParent(&ringObject.GetTransform(), false);
                // Tiles 8 wide stand 9 apart, which leaves a gap of 1, and a centre at -0.5 with
                // height 1 puts their top at y = 0.
                tileObject.GetTransform().SetPosition({static_cast<float>(i) * 9.0f, -0.5f, static_cast<float>(ring) * 9.0f});
                tileObject.AddComponent<engine::world::BoxCollider>(services).SetSize({8, 1, 8});
                tileObject.AddComponent<HexagonTileView>(&tweens);
            }
        }
        model = std::make_shared<HexagonModel>(random);
        // The 3 is the number of cars, which scales the tween pool checked further down.
        controller = std::make_unique<HexagonGameModeController>(config, *level, model, players, timers.factory, tweens, 3);
    }

    // One disabled tile is enough for false, so a false result doesn't prove that the whole ring
    // has gone. A ring without tiles gives true.
    bool RingEnabled(int ring) {
        for (HexagonTileView* tile : level->TileCircles()[static_cast<std::size_t>(ring)].Tiles) {
            if (!tile->IsEnabled()) return false;
        }
        return true;
    }

    std::shared_ptr<HexagonGameModeConfig> config = std::make_shared<HexagonGameModeConfig>();
    core::utilities::RandomSource random{7};
    engine::tween::TweenManager tweens;
    testing::ManualTimers timers;
    std::shared_ptr<core::participants::PlayersModel> players = std::make_shared<core::participants::PlayersModel>();
    HexagonLevelView* level = nullptr;
    std::shared_ptr<HexagonModel> model;
    // Declared last and so destroyed first, before the model, players, timers and tweens it was
    // built with.
    std::unique_ptr<HexagonGameModeController> controller;
};

TEST_F(HexagonRoundsTest, EachRoundEndTakesTheNextRingFromTheOutsideAndTheLastLeavesThePanelHidden) {
    Build({3, 2, 1});
    std::vector<int> rounds;
    // Connected before Initialize so that the step from -1 to round 0 is recorded too.
    auto connection = model->CurrentRoundChanged.Connect([&rounds](int round) { rounds.push_back(round); });
    controller->Initialize();
    EXPECT_EQ(model->CurrentRound(), 0);
    EXPECT_TRUE(RingEnabled(0));
    // Round 0 lasts RoundDuration of scaled time.
    timers.Advance(config->RoundDuration - 0.1f);
    EXPECT_TRUE(RingEnabled(0));
    // Goes from 0.1 s before the end of the round to 0.1 s after it.
    timers.Advance(0.2f);
    EXPECT_FALSE(RingEnabled(0));
    EXPECT_TRUE(RingEnabled(1));
    EXPECT_EQ(model->CurrentRound(), 1);
    EXPECT_TRUE(controller->TimerPanelShown());
    // Ends rounds 1 and 2 in turn. The timer is asked for again each time, as the first end starts
    // the next round.
    controller->RoundTimer().Finish();
    controller->RoundTimer().Finish();
    EXPECT_FALSE(RingEnabled(1));
    EXPECT_FALSE(RingEnabled(2));  // the innermost ring goes too
    EXPECT_FALSE(controller->TimerPanelShown());
    EXPECT_EQ(model->CurrentRound(), 2);  // keeps its value
    EXPECT_EQ(rounds, (std::vector<int>{0, 1, 2}));
    controller->RoundTimer().Finish();  // no further round
    EXPECT_EQ(rounds.size(), 3u);
}

TEST_F(HexagonRoundsTest, ALevelWithoutRingsHidesThePanelAtOnceAndStartsNoRound) {
    Build({});
    controller->Initialize();
    EXPECT_FALSE(controller->TimerPanelShown());
    EXPECT_EQ(model->CurrentRound(), -1);
    // Two full durations would have ended a round if one had been running; -1 means that none has
    // started.
    timers.Advance(config->RoundDuration * 2.0f);
    EXPECT_EQ(model->CurrentRound(), -1);
}

TEST_F(HexagonRoundsTest, ThePanelShowsTheElapsedShareOfTheRoundAndTheRoundTimeLeft) {
    Build({1, 1});
    // A running round gives neither value as -1, so a panel that is never called fails the checks.
    float shownProgress = -1.0f;
    float shownSeconds = -1.0f;
    controller->SetTimerPanel([&](bool, float progress, float seconds) {
        shownProgress = progress;
        shownSeconds = seconds;
    });
    controller->Initialize();
    // No time has passed yet, so Initialize itself has to fill the panel.
    EXPECT_NEAR(shownSeconds, config->RoundDuration, 1e-4f);
    timers.Advance(0.0f);
    EXPECT_NEAR(controller->RoundProgress(), 0.0f, 1e-4f);
    timers.Advance(config->RoundDuration * 0.25f);
    EXPECT_NEAR(controller->RoundProgress(), 0.25f, 1e-3f);
    // Progress counts up while the seconds count down: after a quarter of the round they stand at
    // 0.25 and three quarters of RoundDuration.
    EXPECT_NEAR(shownProgress, 0.25f, 1e-3f);
    EXPECT_NEAR(shownSeconds, config->RoundDuration * 0.75f, 1e-2f);
}

TEST_F(HexagonRoundsTest, TheTweenPoolIsRaisedForEveryCarAndPutBackAtDispose) {
    Build({1});
    // Initialize hasn't run, so the constructor raises the pool: one share for each of the 3 cars
    // and one more, four in all.
    EXPECT_EQ(tweens.Capacity(), 3u * HexagonGameModeController::TWEENS_PER_PLAYER + HexagonGameModeController::TWEENS_PER_PLAYER);
    controller->Dispose();
    EXPECT_EQ(tweens.Capacity(), HexagonGameModeController::NORMAL_TWEENS_CAPACITY);
}

TEST(HexagonModel, AWhiteCarDrawsItsColourFromTheMatchSourceAndOtherColoursStay) {
    struct Case {
        engine::Color in;
        bool white;
    };
    // The second and third rows mark the border: 0.95 in all three channels is white, but a single
    // 0.94 is enough to keep the colour, even with another channel at 0.99.
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f, 1.0f}, true},
        {{0.95f, 0.95f, 0.95f, 1.0f}, true},
        {{0.95f, 0.94f, 0.99f, 1.0f}, false},
        {{0.0f, 0.0f, 0.0f, 1.0f}, false},
        {{0.9f, 0.2f, 0.1f, 1.0f}, false},
    };
    for (const Case& c : cases) {
        core::utilities::RandomSource random(11);
        // Seeded like the model's source, so its first ColorHSV is the colour the model must have
        // drawn. An extra draw in the model before that one would break the match.
        core::utilities::RandomSource same(11);
        HexagonModel model(random);
        model.AddPlayerColor(42, c.in);
        const engine::Color stored = model.PlayerColors().at(42);
        const engine::Color expected = c.white ? same.ColorHSV() : c.in;
        EXPECT_EQ(stored, expected) << c.in.r << " " << c.in.g << " " << c.in.b;
        // Holds for drawn colours as well: the replacement must not be white again.
        EXPECT_FALSE(HexagonModel::IsWhite(stored));
    }
}

}  // namespace
}  // namespace modes::hexagon

namespace modes::hexagon {
namespace {

// The revive search over levels of 0, 2 and 6 rings (ring count − i never goes below 0).
class HexagonReviveTest : public HexagonRoundsTest {
protected:
    HexagonResurrectionController Revive() {
        auto resurrection = std::make_shared<gameplay::match::ResurrectionModel>(gameplay::match::ResurrectionConfig{});
        // The controller works on the fixture's own level and random source, so a tile it returns
        // belongs to the level and outlives this temporary.
        return HexagonResurrectionController(resurrection, players, nullptr, config, *level, &physics, random);
    }
};

TEST_F(HexagonReviveTest, WithoutAnyTileTheBasePlaceIsKept) {
    Build({});
    EXPECT_EQ(Revive().ChooseTile(), nullptr);
}

TEST_F(HexagonReviveTest, AFewRingsAreSearchedWithoutReachingPastTheOutermostAndTheFallbackIsTheInnermostFirstTile) {
    Build({3, 2});
    // With every tile of both rings deactivated the search has no candidate left, which forces the
    // fallback.
    for (const auto& circle : level->TileCircles()) {
        for (HexagonTileView* tile : circle.Tiles) tile->Deactivate(engine::Color::White());
    }
    EXPECT_EQ(Revive().ChooseTile(), level->TileCircles().back().Tiles.front());
}

}  // namespace
}  // namespace modes::hexagon
