/*
 * Tests what happens around a respawn: a request leads to exactly one respawn, and the car then
 * spends a while on a ghost layer with a blinking colour before both are put back. The respawn
 * controller and the collision model learn of cars through the shared players model, so the tests
 * build them first and add players afterwards. The ghost phase itself starts from the car's
 * respawned event and advances only by explicit ticks. Its end is checked for running out, a
 * second respawn, death and disposal.
 */
#include <gtest/gtest.h>

#include "core/participants/PlayersModel.h"
#include "gameplay/match/CarCollisionDisableController.h"
#include "gameplay/match/PlayersCollisionModel.h"
#include "gameplay/match/PlayersRespawnController.h"
#include "gameplay/match/PresetSpawnPointsProvider.h"
#include "tests/gameplay/match/MatchFakes.h"

namespace gameplay::match {
namespace {

// Differs from layer 8, on which FakeGhostCar starts, so entering and leaving the phase both show.
constexpr int kGhost = 11;

// Holds a scene, a players model and a two-point spawn provider with collision disabling switched
// on. One bot plus the player makes two cars, which matches the two points.
class RespawnFixture : public ::testing::Test {
protected:
    RespawnFixture()
        : scene_(engine::scene::AssetPaths{CP_TEST_BINARY_DIR}, registry_),
          config_(fakes::ArenaConfig(1, true)),
          players_(std::make_shared<core::participants::PlayersModel>()) {
        config_->PlayerRespawnConfig.DisableCollisionOnRespawn = true;
        config_->PlayerRespawnConfig.DisableCollisionLayer = kGhost;
        config_->PlayerRespawnConfig.DisableCollisionDuration = 3.0f;
        std::vector<SpawnPoint> points{{{0, 1, 0}, {}}, {{5, 1, 0}, {}}};
        spawns_ = std::make_shared<PresetSpawnPointsProvider>(*config_, *config_,
                                                              std::make_shared<core::utilities::RandomSource>(1), points);
    }

    // Must stay above scene_: members are built in declaration order, and the scene manager takes
    // the registry in its constructor.
    const engine::scene::ComponentRegistry registry_;
    engine::scene::SceneManager scene_;
    std::shared_ptr<BaseGameModeConfig> config_;
    std::shared_ptr<core::participants::PlayersModel> players_;
    std::shared_ptr<PresetSpawnPointsProvider> spawns_;
};

// Announcing a revived player must not subscribe to its requests a second time. With a double
// subscription the second request would give two respawns and the count would be 3, not 2. After
// Dispose a request is still raised, but nobody answers it.
TEST_F(RespawnFixture, EveryRequestGivesOneRespawnAlsoAfterARevivedPlayerIsAnnouncedAgain) {
    PlayersRespawnController controller(players_, spawns_);
    auto player = std::make_shared<fakes::FakeCar>(scene_, true, "Player");
    players_->AddPlayer(player);
    player->RequestRespawn();
    ASSERT_EQ(player->respawnedAt.size(), 1u);
    players_->AddResurrectedPlayer(player);
    player->RequestRespawn();
    EXPECT_EQ(player->respawnedAt.size(), 2u);
    controller.Dispose();
    player->RequestRespawn();
    EXPECT_EQ(player->respawnedAt.size(), 2u);
}

struct GhostCase {
    const char* name;
    float secondsBeforeEnd;  // scaled seconds run before the phase is cut or runs out
    int cut;                 // 0 none, 1 a second respawn, 2 death, 3 dispose
    // Makes the car lookup return null before the phase ends, as when the car object has been
    // destroyed.
    bool carGone;
};

class GhostPhase : public RespawnFixture, public ::testing::WithParamInterface<GhostCase> {};

TEST_P(GhostPhase, LayerAndColourComeBackHoweverThePhaseEnds) {
    const GhostCase& c = GetParam();
    fakes::FakeGhostCar car;
    // A copy, because the controller changes the car's colour during the phase.
    const engine::Color original = car.color;
    bool exists = true;
    auto participant = std::make_shared<fakes::FakeCar>(scene_, true, "Player");
    // The lookup reads exists at each call, so clearing the flag later makes the car vanish for a
    // controller that is already running.
    CarCollisionDisableController controller(config_->PlayerRespawnConfig, *participant,
                                             [&]() -> car::IGhostCar* { return exists ? &car : nullptr; });
    // The fake fires its respawned event here, and that event starts the phase.
    participant->Respawn({}, {});
    ASSERT_TRUE(controller.IsRunning());
    EXPECT_EQ(car.layer, kGhost);
    // Small steps let the blink run as it would over frames. For 2.95 this makes 30 ticks, about
    // 3.0 s, and the 0.2 s tick in the default branch then carries the phase surely past its 3 s
    // duration.
    for (float t = 0.0f; t < c.secondsBeforeEnd; t += 0.1f) controller.Tick(0.1f);
    if (c.carGone) exists = false;
    switch (c.cut) {
        case 1:
            // If the new phase took the ghost layer and blink colour as the originals, the checks
            // at the end would find layer 11 instead of 8.
            participant->Respawn({}, {});  // ends the running phase first, then a new one starts
            EXPECT_EQ(car.layer, kGhost);
            controller.Tick(3.1f);
            break;
        case 2:
        // Both cases dispose the controller directly. Death arriving through the health model is
        // tested with PlayersCollisionModel below.
        case 3: controller.Dispose(); break;
        default: controller.Tick(0.2f); break;
    }
    EXPECT_FALSE(controller.IsRunning());
    // With the car gone there is nothing to restore, so only the end of the phase is checked.
    if (!c.carGone) {
        EXPECT_EQ(car.layer, 8);
        EXPECT_FLOAT_EQ(car.color.r, original.r);
        EXPECT_FLOAT_EQ(car.color.g, original.g);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GhostPhase,
                         testing::Values(GhostCase{"RunsOutAfterItsDuration", 2.95f, 0, false},
                                         GhostCase{"SecondRespawnMidPhaseStartsFromTheRealColour", 1.0f, 1, false},
                                         GhostCase{"DeathMidPhaseRestores", 1.0f, 2, false},
                                         GhostCase{"DisposeMidPhaseRestores", 0.3f, 3, false},
                                         GhostCase{"CarGoneMidPhaseIsLeftAlone", 1.0f, 3, true}),
                         [](const auto& info) { return info.param.name; });

// Each leg lasts the animation duration, here 0.5 s. Red goes from 1 at 0 s to 0 at 0.5 s and is
// back at 1 at 1.0 s; halfway through the first leg, at 0.25 s, it is 0.5.
TEST(GhostBlink, LegsGoFromTheFirstColourToTheSecondAndBack) {
    RespawnConfig config;
    config.DisableCollisionAnimationDuration = 0.5f;
    EXPECT_FLOAT_EQ(CarCollisionDisableController::BlinkColor(config, 0.0f).r, 1.0f);
    EXPECT_NEAR(CarCollisionDisableController::BlinkColor(config, 0.5f).r, 0.0f, 1e-5f);
    EXPECT_NEAR(CarCollisionDisableController::BlinkColor(config, 1.0f).r, 1.0f, 1e-5f);
    EXPECT_NEAR(CarCollisionDisableController::BlinkColor(config, 0.25f).r, 0.5f, 1e-5f);
}

// Kill reaches the model through the car's own death event. The model must then restore the layer
// and drop its controller, so that the revival creates a fresh one that can ghost the car again.
TEST_F(RespawnFixture, APlayerThatDiesMidPhaseGetsItsLayerBackAndANewControllerWhenRevived) {
    fakes::FakeGhostCar car;
    auto player = std::make_shared<fakes::FakeCar>(scene_, true, "Player");
    PlayersCollisionModel model(config_, players_, [&](const core::participants::IGameParticipant&) { return &car; });
    players_->AddPlayer(player);
    player->Respawn({}, {});
    EXPECT_EQ(car.layer, kGhost);
    player->Health().Kill(nullptr);
    EXPECT_EQ(car.layer, 8);
    EXPECT_EQ(model.ControllerOf(*player), nullptr);
    // Health comes back first, so the player is alive again when it is announced as resurrected.
    player->Health().ResetHealth();
    players_->AddResurrectedPlayer(player);
    ASSERT_NE(model.ControllerOf(*player), nullptr);
    player->Respawn({}, {});
    EXPECT_EQ(car.layer, kGhost);
}

// The second announcement comes without a death in between, so the controller must be the same
// object as before. Adding a car does not ghost it; the phase waits for a respawn or for a direct
// call to TryDisablePlayerCollision.
TEST_F(RespawnFixture, AParticipantAddedTwiceKeepsOneControllerAndAModeCanStartItsGhostPhase) {
    fakes::FakeGhostCar car;
    auto player = std::make_shared<fakes::FakeCar>(scene_, true, "Player");
    PlayersCollisionModel model(config_, players_, [&](const core::participants::IGameParticipant&) { return &car; });
    players_->AddPlayer(player);
    CarCollisionDisableController* first = model.ControllerOf(*player);
    ASSERT_NE(first, nullptr);
    players_->AddResurrectedPlayer(player);
    EXPECT_EQ(model.ControllerOf(*player), first);
    EXPECT_NE(car.layer, kGhost);
    model.TryDisablePlayerCollision(*player);
    EXPECT_EQ(car.layer, kGhost);
    auto stranger = std::make_shared<fakes::FakeCar>(scene_, false, "Bot");
    model.TryDisablePlayerCollision(*stranger);  // never added: nothing happens
    EXPECT_EQ(model.ControllerOf(*stranger), nullptr);
}

}  // namespace
}  // namespace gameplay::match
