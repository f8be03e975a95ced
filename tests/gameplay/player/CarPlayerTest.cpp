/*
 * Tests the player's car as a whole: righting itself after a flip, dying and respawning, and
 * reporting touches of damaging objects to the quests. The fixture builds a static floor and a
 * scene object with car view and health, then hands them to a CarPlayer together with input, clock
 * and quest bus. It keeps its own pointers to the shared models, so tests can feed the car and
 * read it back. Nothing runs by itself: a test calls Frame, which advances the clock, the fixed
 * step, the physics and the player's Tick in that order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/gameplayevents/QuestEventBus.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/PhysicsScene.h"
#include "engine/world/WorldServices.h"
#include "core/modeservices/DamagingObjectView.h"
#include "engine/world/Rigidbody.h"
#include "engine/world/SphereCollider.h"
#include "gameplay/car/DamageTakerView.h"
#include "gameplay/player/CarPlayer.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace gameplay::player {
namespace {

// One player car on a real physics world (no renderer), driven frame by frame by hand.
class CarPlayerFixture : public ::testing::Test {
protected:
    // Facilities() is called before the constructor body and hands out the address of physics_,
    // which works because physics_ is declared ahead of services_. Likewise registry_ comes before
    // scene_, which takes it as an argument.
    CarPlayerFixture() : services_(Facilities()), scene_(engine::scene::AssetPaths{CP_TEST_BINARY_DIR}, registry_) {
        engine::physics::BodyDesc ground;
        ground.type = engine::physics::BodyType::Static;
        // The floor is 0.5 thick on either side of its centre, so at y = -0.5 its top lies exactly
        // at height 0.
        ground.position = {0.0f, -0.5f, 0.0f};
        engine::physics::ColliderDesc floor;
        floor.halfExtents = {50.0f, 0.5f, 50.0f};
        floor.layer = 10;
        physics_.World().AddCollider(physics_.World().CreateBody(ground), floor);
    }

    engine::world::WorldFacilities Facilities() {
        engine::world::WorldFacilities facilities;
        facilities.physics = &physics_;
        facilities.assetsRoot = CP_ASSETS_DIR;
        return facilities;
    }

    // The scene owns the car object, while the returned CarPlayer gets a handle to it. Each call
    // also replaces health_ and inputModel_, so these fixture members refer to the car made last.
    std::unique_ptr<CarPlayer> MakePlayer(const engine::Vec3& position, const engine::Quat& rotation) {
        engine::scene::GameObject& object = scene_.CreateObject("PlayerCar");
        object.SetTag("Player");
        auto& view = object.AddComponent<car::BaseCarView>(services_);
        view.Build(vehicle::VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/vehicle_starter.json"),
                   position, rotation, false);
        health_ = std::make_shared<car::HealthModel>(car::HealthConfig{});
        // The damage taker and the CarPlayer share one health model, so damage dealt through
        // either route reaches the same car.
        object.AddComponent<car::DamageTakerView>().SetHealth(health_);
        inputModel_ = std::make_shared<input::InputProviderModel>();
        CarPlayer::Parts parts;
        parts.carObject = object.Handle();
        parts.health = health_;
        // The controller writes to the model the fixture keeps, which lets a test set the input
        // and later see whether the player cleared it.
        parts.input = std::make_unique<input::BaseInputController>(inputModel_);
        parts.vehicleConfigId = "vehicle_starter";
        parts.gameMode = std::make_shared<match::BaseGameModeConfig>();
        parts.questEvents = questEvents_;
        parts.clock = clock_;
        return std::make_unique<CarPlayer>(std::move(parts));
    }

    // A frame of `realSeconds`; one fixed step unless the clock is stopped (the loop makes
    // none then). Returns the car's height just before the player's frame.
    float Frame(CarPlayer& player, float realSeconds) {
        // The clock goes first because the time scale and the real seconds of this frame decide
        // what follows.
        clock_->BeginFrame(realSeconds);
        if (clock_->TimeScale() > 0.0f) {
            player.FixedTick();
            physics_.StepAndSync(engine::physics::kFixedStepSeconds);
        }
        // Read after the physics step and before Tick, so a change in height from here on comes
        // from the player's own code, not from falling.
        const float y = player.CarView()->Position().y;
        player.Tick();
        return y;
    }

    // Members are destroyed in reverse order, so the scene and its components go before the
    // services and the physics world they were created with. Keep this order when adding members.
    engine::world::PhysicsScene physics_;
    engine::world::WorldServices services_;
    const engine::scene::ComponentRegistry registry_;
    engine::scene::SceneManager scene_;
    std::shared_ptr<engine::Clock> clock_ = std::make_shared<engine::Clock>();
    std::shared_ptr<car::HealthModel> health_;
    std::shared_ptr<input::InputProviderModel> inputModel_;
    std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents_ = std::make_shared<core::gameplayevents::QuestEventBus>();
};

// One run of an overturned car: the time scale, how long to wait in real seconds, and whether it
// must be upright by then.
struct FlipCase {
    const char* name;
    float timeScale;
    float realSeconds;
    bool righted;
};

class FlipRecovery : public CarPlayerFixture, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(FlipRecovery, AnUpsideDownCarIsRightedAfterThreeRealSecondsWhateverTheClock) {
    clock_->SetTimeScale(GetParam().timeScale);
    // Half a turn about the forward axis puts the car on its roof without changing its heading.
    const engine::Quat upsideDown = engine::Quat::AngleAxis(180.0f, engine::Vec3::Forward());
    auto player = MakePlayer({0.0f, 0.6f, 0.0f}, upsideDown);
    car::BaseCarView& view = *player->CarView();
    // Rounds instead of truncating, since 3.4f / 0.1f may fall just short of 34 and lose a frame.
    const int frames = static_cast<int>(std::lround(GetParam().realSeconds / 0.1f));
    bool righted = false;
    for (int i = 0; i < frames && !righted; ++i) {
        const float before = Frame(*player, 0.1f);
        // The car's up vector has a height of 1 when level and -1 on the roof; above 0.9 means a
        // tilt of less than about 26 degrees.
        righted = (view.Rotation() * engine::Vec3::Up()).y > 0.9f;
        if (righted) {
            // Righting lifts the car by 1.5 from where it lay and stops its motion, so it drops
            // onto its wheels without carrying on the old slide.
            EXPECT_NEAR(view.Position().y, before + 1.5f, 1e-3f);
            EXPECT_LT(view.World().LinearVelocity(view.Body()).Length(), 1e-3f);
        }
    }
    EXPECT_EQ(righted, GetParam().righted);
}

// At a time scale of 0.25, 3.4 real seconds are just 0.85 s of game time, and at 0 none at all, so
// a timer on game time would fail both cases. NotYet stops at 2.8 s, short of the three seconds.
INSTANTIATE_TEST_SUITE_P(Cases, FlipRecovery,
                         ::testing::Values(FlipCase{"NormalClock", 1.0f, 3.4f, true},
                                           FlipCase{"SlowMotion", 0.25f, 3.4f, true},
                                           FlipCase{"StoppedClock", 0.0f, 3.4f, true},
                                           FlipCase{"NotYet", 1.0f, 2.8f, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CarPlayerFixture, DiesOnceResetsItsInputAndRespawnsAtThePoint) {
    auto player = MakePlayer({0.0f, 0.6f, 0.0f}, engine::Quat::Identity());
    int deaths = 0;
    auto connection = player->Death().Connect([&](core::participants::IGameEntity&, auto) { ++deaths; });
    inputModel_->SetAccelerationInput(1.0f);
    inputModel_->SetSteerInput(0.5f);
    // Three hits on the same health model, two of them after death, must still raise a single
    // death event.
    health_->Kill(nullptr);
    health_->Kill(nullptr);
    health_->TakeDamage(10.0f, nullptr);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(player->IsAlive());
    EXPECT_FLOAT_EQ(inputModel_->AccelerationInput(), 0.0f);
    EXPECT_FLOAT_EQ(inputModel_->SteerInput(), 0.0f);

    int respawned = 0;
    auto respawnHook = player->OnRespawned().Connect([&](core::participants::IRespawnableGameParticipant&) { ++respawned; });
    // The test revives the car before placing it, and expects the respawn event once for the pair
    // of calls.
    player->Resurrect();
    player->Respawn({3.0f, 1.0f, 4.0f}, engine::Quat::Identity());
    EXPECT_TRUE(player->IsAlive());
    EXPECT_EQ(respawned, 1);
    EXPECT_NEAR(player->CarView()->Position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(player->CarView()->Position().z, 4.0f, 1e-4f);
}

// Touching a damaging object (a mine, a sweeping bar) resets the quest of minutes without
// touching one; a trigger that is no damaging object does not.
TEST_F(CarPlayerFixture, ReportsEveryTouchOfADamagingObjectToTheQuests) {
    auto player = MakePlayer({0, 0.5f, 0}, engine::Quat::Identity());
    int touches = 0;
    engine::Connection c = questEvents_->QuestValueProgress.Connect(
        [&](core::gameplayevents::QuestKind kind, const core::gameplayevents::QuestInfo&) {
            // Counts one kind of quest progress and ignores the rest, since other kinds may be
            // reported on the same bus.
            if (kind == core::gameplayevents::QuestKind::DontTouchTheMineMinutes) ++touches;
        });
    auto addTrigger = [this](const char* name, const engine::Vec3& at, bool damaging) {
        engine::scene::GameObject& object = scene_.CreateObject(name);
        object.GetTransform().SetPosition(at);
        // The trigger is kinematic, so gravity does not pull it away from the car during the
        // frames that follow.
        object.AddComponent<engine::world::Rigidbody>(services_).SetIsKinematic(true);
        object.AddComponent<engine::world::SphereCollider>(services_).SetIsTrigger(true);
        if (damaging) object.AddComponent<core::modeservices::DamagingObjectView>(services_);
    };
    auto frames = [&] {
        for (int i = 0; i < 10; ++i) {
            Frame(*player, 1.0f / 50.0f);
            // Contacts are dispatched by hand after each step, so a touch found by the physics
            // reaches the components within the same loop.
            physics_.DispatchContacts();
        }
    };
    addTrigger("Zone", {0, 0.5f, 0}, false);
    frames();
    EXPECT_EQ(touches, 0);
    // The mine lies where the zone still is, so the two differ only in the damaging component. Ten
    // frames of overlap must count as one touch.
    addTrigger("Mine", {0, 0.5f, 0}, true);
    frames();
    EXPECT_EQ(touches, 1);
}

}  // namespace
}  // namespace gameplay::player
