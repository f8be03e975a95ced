/*
 * Tests the two deciding parts of a prey match: the controller that ends it and the hunter that
 * flies after the cars. For the ending, tests set the total game time and the cars' heights, then
 * call Tick. For the hunter, they begin a clock frame first, because its movement depends on the
 * frame's delta time, and then read its position and whether its shooter is ready. Reload timers
 * advance only when a test ticks them, so a hunter that has shot stays unready.
 */
#include <gtest/gtest.h>

#include "modes/prey/HunterBotController.h"
#include "modes/prey/PreyGameOverController.h"
#include "tests/gameplay/match/MatchFakes.h"
#include "tests/modes/tiles/ManualTimers.h"
#include "tests/modes/tiles/MatchRulesFixture.h"

namespace modes::prey {
namespace {

using core::state::MatchResult;

// The prey match pieces without a scene: fake cars, the game clock set by hand.
class PreyRulesTest : public modes::testing::MatchRulesFixture {
protected:
    PreyRulesTest() {
        config->MatchTimeSeconds = 75.0f;
        config->HunterSpeed = 10.0f;
        // Minimum and maximum are equal here and for the reload time, so random draws cannot vary
        // them: the range is 3 and the reload takes 2 seconds.
        config->MinShootDistance = 3.0f;
        config->MaxShootDistance = 3.0f;
        config->BombShooterConfig.MinReloadTime = 2.0f;
        config->BombShooterConfig.MaxReloadTime = 2.0f;
        player = AddCar(true);
        AddCar(false);
        AddCar(false);
    }

    std::unique_ptr<HunterBotController> Hunter(const engine::Vec3& at) {
        engine::scene::GameObject& object = scene.CreateObject("Hunter");
        object.GetTransform().SetPosition(at);
        auto& view = object.AddComponent<HunterBotView>();
        engine::scene::GameObject& drop = scene.CreateObject("Drop");
        // The drop point hangs under the hunter, so it travels with it.
        drop.GetTransform().SetParent(&object.GetTransform(), false);
        auto& dropPoint = drop.AddComponent<tiles::BombShooterView>();
        auto shooter = std::make_unique<tiles::BombShooter>(dropPoint, bombs, config->BombShooterConfig, nullptr, timers.factory,
                                                            random);
        return std::make_unique<HunterBotController>(config, players, view, std::move(shooter), gameTime, random);
    }

    std::shared_ptr<PreyGameModeConfig> config = std::make_shared<PreyGameModeConfig>();
    std::shared_ptr<gameplay::match::fakes::FakeCar> player;
    core::utilities::RandomSource random{9};
    modes::testing::ManualTimers timers;
    // Takes the factory from timers, so it has to be declared after it.
    tiles::HunterBombPoolFactory bombs{std::make_shared<tiles::HunterBombPool>(), timers.factory, nullptr, {}};
};

TEST_F(PreyRulesTest, SurvivingExactlyTheMatchTimeWinsWithPreyBotsStillAlive) {
    PreyGameOverController controller(base, players, result, matchState, resurrection, quests, [] { return false; }, clock,
                                      config, gameTime);
    float shownSeconds = -1.0f;
    controller.SetTimerPanel([&](bool, float, float seconds) { shownSeconds = seconds; });
    gameTime->SetGameTime(74.99f);
    controller.Tick();
    EXPECT_EQ(result->Result(), MatchResult::None);
    EXPECT_NEAR(shownSeconds, 0.01f, 1e-3f) << "the label counts the time left to survive";
    // Exactly 75 already counts as survived, so the limit is inclusive. The two prey bots do not
    // have to be out for the win.
    gameTime->SetGameTime(75.0f);
    controller.Tick();
    EXPECT_EQ(result->Result(), MatchResult::Victory);
    EXPECT_EQ(players->AliveCount(), 3);
}

TEST_F(PreyRulesTest, TheHumansFallBeforeTheTimeOutInTheSameFrameIsADefeat) {
    PreyGameOverController controller(base, players, result, matchState, resurrection, quests, [] { return false; }, clock,
                                      config, gameTime);
    // The fall and the time-out are both due in this one tick. The fall is judged first, otherwise
    // the player would win while dropping out of the arena.
    player->MoveTo({0.0f, -10.0f, 0.0f});
    gameTime->SetGameTime(75.0f);
    controller.Tick();
    EXPECT_EQ(result->Result(), MatchResult::Defeat);
}

TEST_F(PreyRulesTest, DirectlyAboveItsTargetTheHunterStaysAndShoots) {
    // The height of 15 is far more than the shooting range of 3, so the shot shows that range is
    // measured across the ground, ignoring height.
    auto hunter = Hunter({0.0f, 15.0f, 0.0f});  // every car sits at the origin
    clock->BeginFrame(0.1f);
    hunter->Tick();
    EXPECT_EQ(hunter->View().GetTransform().Position(), engine::Vec3(0.0f, 15.0f, 0.0f));
    EXPECT_FALSE(hunter->Shooter().IsReady());  // shot
}

TEST_F(PreyRulesTest, TheHunterFliesLevelToTheClosestCarAndHoldsFireOutOfRange) {
    for (const auto& participant : players->Players()) {
        // The bots are sent 100 away so that the player, at 20, is the closest car.
        if (!participant->IsBasePlayer()) participant->EntityView().Get()->GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    }
    player->MoveTo({0.0f, 0.0f, 20.0f});
    auto hunter = Hunter({0.0f, 15.0f, 0.0f});
    clock->BeginFrame(0.1f);
    hunter->Tick();
    const engine::Vec3 at = hunter->View().GetTransform().Position();
    // At speed 10, a frame of 0.1 s covers 1 of the 20 units. About 19 remain, well over the range
    // of 3, so no shot follows.
    EXPECT_NEAR(at.z, config->HunterSpeed * gameTime->DeltaTime(), 1e-4f);
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 15.0f);  // level flight
    EXPECT_TRUE(hunter->Shooter().IsReady());
}

TEST_F(PreyRulesTest, AtTimeScaleZeroTheHunterNeitherMovesNorReloads) {
    player->MoveTo({0.0f, 0.0f, 20.0f});
    auto hunter = Hunter({0.0f, 15.0f, 20.0f});
    clock->BeginFrame(0.1f);
    hunter->Tick();  // above the player: shoots
    ASSERT_FALSE(hunter->Shooter().IsReady());
    // After this, the nearest cars are the bots at the origin, 20 away. The hunter thus has a
    // reason to move, and its standing still must come from the time scale.
    player->MoveTo({30.0f, 0.0f, 20.0f});
    clock->SetTimeScale(0.0f);
    clock->BeginFrame(0.1f);
    hunter->Tick();
    // Brings in the model's queued changes before its timers are walked, so that a reload just
    // started is not missed.
    timers.model->ApplyQueues();
    core::timers::FrameTime frozen;  // scaled time stands still
    // Five seconds exceed the 2-second reload, so a reload counting unscaled time would finish
    // here and make the shooter ready.
    frozen.unscaledSeconds = 5.0f;
    for (const auto& timer : timers.model->Timers()) timer->Tick(frozen);
    EXPECT_EQ(hunter->View().GetTransform().Position(), engine::Vec3(0.0f, 15.0f, 20.0f));
    EXPECT_FALSE(hunter->Shooter().IsReady());
}

}  // namespace
}  // namespace modes::prey
