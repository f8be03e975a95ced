/*
 * Tests the hunter mode at three levels: the check on the player config's type, the movement
 * function, and the controller that ends the match. The first two are called directly with
 * hand-built values and need no scene. The game-over tests share a fixture with two fake cars.
 * They move a car or set the game time, call Tick, and read the result, so a change counts only
 * once the next Tick has seen it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "modes/hunter/HunterGameOverController.h"
#include "modes/hunter/HunterPlayer.h"
#include "modes/hunter/HunterPlayerFactory.h"
#include "tests/gameplay/match/MatchFakes.h"
#include "tests/modes/tiles/MatchRulesFixture.h"

namespace modes::hunter {
namespace {

using core::state::MatchResult;

// Adds nothing to its base, so it differs by dynamic type alone. A check that merely casts to
// HunterPlayerConfig would let it through.
class DerivedHunterConfig final : public gameplay::match::HunterPlayerConfig {};

TEST(HunterPlayerConfigCheck, OnlyExactlyAHunterPlayerConfigIsAccepted) {
    struct Case {
        const char* name;
        std::shared_ptr<gameplay::match::BasePlayerConfig> player;
        bool accepted;
    };
    const Case cases[] = {
        {"Hunter", std::make_shared<gameplay::match::HunterPlayerConfig>(), true},
        {"SubclassOfHunter", std::make_shared<DerivedHunterConfig>(), false},
        {"Car", std::make_shared<gameplay::match::CarPlayerConfig>(), false},
        {"None", nullptr, false},
    };
    for (const Case& c : cases) {
        gameplay::match::BaseGameModeConfig config;
        config.PlayerConfig = c.player;
        if (c.accepted) {
            EXPECT_NO_THROW(HunterPlayerFactory::CheckPlayerConfig(config)) << c.name;
            continue;
        }
        // The text is compared as well as the type, which EXPECT_THROW cannot do. ADD_FAILURE
        // covers the case where nothing is thrown.
        try {
            HunterPlayerFactory::CheckPlayerConfig(config);
            ADD_FAILURE() << c.name << " accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "The player config for this game mode should be HunterPlayerConfig.") << c.name;
        }
    }
}

TEST(HunterMovement, TheKeyboardStaysInsideTheBoundsAndTouchDraggingDoesNot) {
    HunterGameModeConfig config;
    config.MinPlayerPosition = {-10.0f, 0.0f, -10.0f};
    config.MaxPlayerPosition = {10.0f, 100.0f, 10.0f};
    gameplay::match::HunterPlayerConfig player;
    player.Speed = 20.0f;
    gameplay::input::InputProviderModel input;
    const engine::Vec3 start{9.0f, 75.0f, 0.0f};

    input.SetSteerInput(1.0f);
    input.SetAccelerationInput(1.0f);
    // With both axes at 1 the direction is scaled to length 1, so each axis gets 20 * 0.7071 =
    // 14.14 in one second.
    const engine::Vec3 keyboard = HunterPlayer::Move(start, input, 1.0f, config, player);
    EXPECT_FLOAT_EQ(keyboard.x, 10.0f);  // 9 + 14.1, clamped
    EXPECT_FLOAT_EQ(keyboard.z, 10.0f);  // 14.1, clamped
    // A tenth of a second gives 1.41 on z, short of the bound, so the clamp cannot hide a wrong
    // diagonal speed. Unscaled input would give 2.
    EXPECT_NEAR(HunterPlayer::Move(start, input, 0.1f, config, player).z, 2.0f * 0.70710678f, 1e-4f);  // diagonal at Speed

    input.SetSteerInput(0.0f);
    input.SetAccelerationInput(0.0f);
    EXPECT_EQ(HunterPlayer::Move(start, input, 1.0f, config, player), start);  // no input, no move

    // The car moves against the drag at 0.0625 units per pixel of delta: -400 becomes +25 on x,
    // ending at 34, and 160 becomes -10 on z. Only x shows the missing clamp, as z lands exactly
    // on its bound.
    input.IsMobileInput = true;
    input.PrimaryTouchDelta = {-400.0f, 160.0f};
    const engine::Vec3 touch = HunterPlayer::Move(start, input, 1.0f, config, player);
    EXPECT_FLOAT_EQ(touch.x, 9.0f + 400.0f * 0.0625f);  // past MaxPlayerPosition: touch has no bounds
    EXPECT_FLOAT_EQ(touch.z, -10.0f);
    EXPECT_FLOAT_EQ(touch.y, 75.0f);
}

class HunterGameOverTest : public modes::testing::MatchRulesFixture {
protected:
    HunterGameOverTest() {
        config->MatchTime = 60.0f;
        controller = std::make_shared<HunterGameOverController>(base, players, result, matchState, resurrection, quests, clock,
                                                                config, gameTime);
        // The cars join after the controller is built, so the outcome cannot rest on a car count
        // taken in its constructor.
        for (int i = 0; i < 2; ++i) bots.push_back(AddCar(false));
    }

    std::shared_ptr<HunterGameModeConfig> config = std::make_shared<HunterGameModeConfig>();
    std::shared_ptr<HunterGameOverController> controller;
    std::vector<std::shared_ptr<gameplay::match::fakes::FakeCar>> bots;
};

TEST_F(HunterGameOverTest, EveryPreyCarOutIsAVictory) {
    bots[0]->MoveTo({0.0f, -10.0f, 0.0f});
    controller->Tick();
    EXPECT_EQ(result->Result(), MatchResult::None);
    bots[1]->MoveTo({0.0f, -10.0f, 0.0f});
    controller->Tick();
    EXPECT_EQ(result->Result(), MatchResult::Victory);
}

TEST_F(HunterGameOverTest, TheTimeRunningOutIsADefeatAndThePanelFillsWithTheMatchTime) {
    // Starts at a value the label does not show here, so a panel that is not called fails the
    // test.
    float shownSeconds = -1.0f;
    controller->SetTimerPanel([&](bool, float, float seconds) { shownSeconds = seconds; });
    gameTime->SetGameTime(30.0f);
    controller->Tick();
    EXPECT_NEAR(controller->TimerProgress(), 0.5f, 1e-5f);
    EXPECT_NEAR(shownSeconds, config->MatchTime - 30.0f, 1e-4f) << "the label counts the match time down";
    gameTime->SetGameTime(60.0f);
    controller->Tick();
    EXPECT_EQ(result->Result(), MatchResult::Defeat);
}

// One car falls in an earlier tick, so in the last tick both endings are due at once and their
// order alone decides. Testing the time first would turn this win into a defeat.
TEST_F(HunterGameOverTest, TheLastFallInTheFrameTheTimeRunsOutStillWins) {
    bots[0]->MoveTo({0.0f, -10.0f, 0.0f});
    controller->Tick();
    bots[1]->MoveTo({0.0f, -10.0f, 0.0f});
    gameTime->SetGameTime(60.0f);
    controller->Tick();  // the falls run before the time-out test
    EXPECT_EQ(result->Result(), MatchResult::Victory);
}

}  // namespace
}  // namespace modes::hunter
