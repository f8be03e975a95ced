/*
 * Runs five bots through the real frame loop on flat ground and checks spawning, driving, death,
 * disposal and collisions. The fixture hands a factory everything a bot needs, hooks the
 * controller to the fixed and per-frame phases, then initialises and starts it, so a test has its
 * bots from its first line. Tests give a bot a target, advance with Frames and read the car's
 * state. Bots are known by index, which also fixes their start point: bot 0 starts at z = 12
 * facing +z.
 */
#include <algorithm>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "core/gametime/GameTimeModel.h"
#include "gameplay/bots/BotConfigLoader.h"
#include "gameplay/bots/BotsController.h"
#include "gameplay/car/BaseCarView.h"
#include "gameplay/car/DamageTakerView.h"
#include "gameplay/match/BaseGameModeConfig.h"
#include "gameplay/match/ISpawnZone.h"
#include "tests/engine/world/WorldFixture.h"
#include "vehicle/car/DriveTest.h"

namespace gameplay::bots {
namespace {

using engine::Vec3;

// Start points on a ring, handed out in order.
class RingSpawnZone final : public match::ISpawnZone {
public:
    std::optional<match::SpawnPoint> GetRandomSpawnPoint(bool) override { return Point(0); }
    // Five bots take points 0 to 4, so none share a place; a seventh call would come back to the
    // first point, as 6 x 60 degrees is a full turn.
    std::optional<match::SpawnPoint> GetFreeSpawnPoint(bool) override { return Point(next_++); }

private:
    static match::SpawnPoint Point(int i) {
        const engine::Quat turn = engine::Quat::AngleAxis(60.0f * static_cast<float>(i), Vec3::Up());
        // The same turn places the car and sets its heading, so each faces outwards. Neighbours on
        // this ring are 12 m apart, equal to its radius.
        return {turn * Vec3{0.0f, 0.3f, 12.0f}, turn};
    }
    int next_ = 0;
};

// Five bots from the Sumo pool on a flat ground with a navmesh, driven by the frame loop
// as a match scene drives them.
class BotMatchTest : public engine::world::testing::WorldFixture {
protected:
    BotMatchTest() {
        // The ground goes in first, so the scene already holds it when the navmesh object is made
        // from that scene.
        StaticBox("Ground", {0, -0.5f, 0}, {120, 1, 120});
        std::vector<std::string> problems;
        const BotConfigLoader loader(std::string(CP_ASSETS_DIR) + "/config");
        auto pool = std::make_shared<BotCarConfigList>(loader.LoadBotCarConfigList("bots_sumo", problems));
        // The message is evaluated only when the check fails, that is when there is a first
        // problem to show.
        EXPECT_TRUE(problems.empty()) << problems.front();
        auto mode = std::make_shared<match::BaseGameModeConfig>();
        mode->BotCountValue = 5;
        BotFactoryContext context;
        context.Pool = pool;
        context.LogicConfig = logic;
        context.ModeConfig = mode;
        // Plain pointers from here on: the zone, scene, services and random source must outlive
        // the bots. The first and last are declared before bots and the others belong to the base
        // fixture, so they are destroyed later.
        context.SpawnZone = &spawns;
        context.Scene = &scene;
        context.Services = &services;
        context.Random = &random;
        context.GameTime = gameTime;
        context.Clock = clockPtr;
        context.NavMesh = std::make_shared<LevelNavMesh>(scene, clockPtr);
        context.VehiclesDirectory = std::string(CP_ASSETS_DIR) + "/vehicles";
        auto factory = std::make_shared<BotFactory>(std::make_shared<BaseBotFactory>(std::move(context)));
        bots = std::make_unique<BotsController>(mode->BotCount(), players, factory);
        tickConnections += loop.Add(engine::FramePhase::FixedTick, [this] { bots->FixedTick(); });
        // Game time moves before the bots, so they see this frame's time and not the last one's.
        tickConnections += loop.Add(engine::FramePhase::Tick, [this] {
            gameTime->Tick();
            bots->Tick();
        });
        bots->Initialize();
        bots->Start();
    }
    // Runs before the members and the base fixture are destroyed, while the scene and services the
    // bots use still exist.
    ~BotMatchTest() override { bots->Dispose(); }

    car::BaseCarView& CarOf(const Bot& bot) { return *bot.View()->CarView; }

    // The clock belongs to the base fixture, so the deleter does nothing; the default one would
    // delete an object this pointer does not own.
    std::shared_ptr<engine::Clock> clockPtr{std::shared_ptr<engine::Clock>(&clock, [](engine::Clock*) {})};
    std::shared_ptr<core::gametime::GameTimeModel> gameTime = std::make_shared<core::gametime::GameTimeModel>(clockPtr);
    std::shared_ptr<BotLogicConfig> logic = std::make_shared<BotLogicConfig>();
    // A fixed seed keeps the drawn cars and names the same from run to run.
    core::utilities::RandomSource random{3};
    RingSpawnZone spawns;
    std::shared_ptr<core::participants::PlayersModel> players = std::make_shared<core::participants::PlayersModel>();
    std::unique_ptr<BotsController> bots;
    engine::ConnectionList tickConnections;
};

TEST_F(BotMatchTest, EveryBotIsAParticipantWithItsOwnCarNameAndTag) {
    ASSERT_EQ(bots->Bots().size(), 5u);
    EXPECT_EQ(players->AliveCount(), 5);
    std::set<std::string> firstCars;
    for (std::size_t i = 0; i < 3; ++i) firstCars.insert(bots->Bots()[i]->VehicleConfig());
    EXPECT_EQ(firstCars.size(), 3u);  // a pool of three: all three before any repeats
    for (const auto& bot : bots->Bots()) {
        EXPECT_EQ(bot->View()->GetGameObject().Tag(), "Bot");
        EXPECT_FALSE(bot->Name().empty());
        // No bot has been given a target yet, so each must report that it waits for one.
        EXPECT_TRUE(bot->InputController().WaitingForTarget());
    }
}

TEST_F(BotMatchTest, BotsWithoutTargetsStandAndEachSteersOnlyItself) {
    // The cars start 0.3 above zero height and need time to settle, or the drop would count as
    // movement of the resting bot.
    Frames(60);
    const Vec3 resting = CarOf(*bots->Bots()[1]).Position();
    Bot& driver = *bots->Bots()[0];
    driver.InputController().SetTargetPosition({10, 0, 40});
    int frames = 0;
    // Arrival shows as the bot waiting for a target again. The frame limit ends the loop for a bot
    // that never arrives, and the check after it tells the two endings apart.
    while (!driver.InputController().WaitingForTarget() && frames < 10 * 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 10 * 60);
    EXPECT_LT(Distance(CarOf(driver).Position(), Vec3{10, 0, 40}), logic->DistanceTolerance + 0.5f);
    EXPECT_LT(Distance(CarOf(*bots->Bots()[1]).Position(), resting), 0.1f);
}

TEST_F(BotMatchTest, ADeadBotBrakesAndStopsSteering) {
    Bot& bot = *bots->Bots()[2];
    bot.InputController().SetTargetPosition({30, 0, 30});
    Frames(2 * 60);
    // The car must be moving first, or the zero inputs checked later would prove nothing.
    EXPECT_GT(CarOf(bot).Vehicle().Velocity().Total, 3.0f);
    bot.View()->DamageTaker->Kill(nullptr);
    // Death and the alive count change within the Kill call, while the car's inputs are read after
    // one more frame.
    EXPECT_FALSE(bot.IsAlive());
    EXPECT_EQ(players->AliveCount(), 4);
    Frames(1);
    EXPECT_TRUE(CarOf(bot).Vehicle().Input.Handbrake);
    EXPECT_EQ(CarOf(bot).Vehicle().Input.Throttle, 0.0f);
    EXPECT_EQ(CarOf(bot).Vehicle().Input.Steer, 0.0f);
}

// In slow motion a bot's car still takes whole physics steps: after 50 steps at a quarter
// of the time scale it is as fast as a library car after 50 full-throttle steps (with the
// doubly scaled game delta it would be about a sixteenth as fast).
TEST_F(BotMatchTest, BotsStepTheirCarsWithThePhysicsStepWhateverTheTimeScale) {
    Bot& bot = *bots->Bots()[0];  // facing +z
    Frames(60);
    int steps = 0;
    // At a quarter of the time scale many frames run no physics step, so steps are counted and not
    // frames. The connection has to stay in scope while the loop runs.
    engine::Connection count = loop.Add(engine::FramePhase::FixedTick, [&] { ++steps; });
    clock.SetTimeScale(0.25f);
    // Far enough ahead to keep the bot accelerating in a straight line for all the steps.
    bot.InputController().SetTargetPosition({0, 0, 110});
    while (steps < 50) Frames(1);
    vehicle::DriveTest reference(
        vehicle::DriveTestLevel::FlatPlane(),
        vehicle::VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/" + bot.VehicleConfig() + ".json"));
    // The reference car settles too before it is driven, as the bot did.
    for (int i = 0; i < 50; ++i) reference.FixedStep();
    // Uses the counted steps and not 50, since one frame may run more than one step and overshoot.
    for (int i = 0; i < steps; ++i) {
        reference.SetInput({0.0f, 1.0f, false});
        reference.FixedStep();
    }
    const float expected = reference.Car().Car().Velocity().Total;
    // Rules out a pass in which both cars barely move. The band below then runs from 0.75 to 1.25
    // of the reference, far above the sixteenth that a doubly scaled delta would give.
    EXPECT_GT(expected, 5.0f);
    EXPECT_NEAR(CarOf(bot).Vehicle().Velocity().Total, expected, 0.25f * expected);
}

TEST_F(BotMatchTest, DisposingABotLetsItsHealthGoFromTheDamageTaker) {
    Bot& bot = *bots->Bots()[4];
    car::DamageTakerView& taker = *bot.View()->DamageTaker;
    ASSERT_TRUE(taker.Health());
    bot.Dispose();
    EXPECT_FALSE(taker.Health());
    taker.Kill(nullptr);  // reaches nothing
    // Being disposed is not dying: the bot keeps its last state, and the later Kill cannot change
    // it through the taker.
    EXPECT_TRUE(bot.IsAlive());
}

}  // namespace
}  // namespace gameplay::bots

namespace gameplay::bots {
namespace {

// The same ram twice but for the victim's tag: a bot throws the player's car it hits
// head-on with BotKnockbackForce and leaves another bot to the plain collision.
TEST_F(BotMatchTest, ABotThrowsThePlayersCarItRamsButNotAnotherBot) {
    Frames(30);
    const auto& all = bots->Bots();
    const auto ram = [&](const char* victimTag) {
        all[3]->View()->GetGameObject().SetTag(victimTag);
        // The target is the spot the car is about to be put on, so it has no reason to drive off
        // while both cars settle.
        all[0]->InputController().SetTargetPosition({-30, 0, -30});
        CarOf(*all[0]).Warp({-30, 0.3f, -30}, engine::Quat::Identity());
        // 12 m ahead on the same line, which gives the rammer a run-up and a head-on hit.
        CarOf(*all[3]).Warp({-30, 0.3f, -18}, engine::Quat::Identity());
        Frames(30);
        // Well beyond the victim, so the rammer is still driving forwards when it meets the other
        // car.
        all[0]->InputController().SetTargetPosition({-30, 0, 30});
        float peak = 0.0f;
        for (int i = 0; i < 3 * 60; ++i) {
            Frames(1);
            // The peak is kept because the victim slows down again after the hit, and its last
            // speed would say little.
            peak = std::max(peak, CarOf(*all[3]).World().LinearVelocity(CarOf(*all[3]).Body()).z);
        }
        return peak;
    };
    // Both runs start from the same places, which leaves the tag as the intended difference. The
    // player run comes last, so the collision checked at the end is from that one.
    const float bot = ram("Bot");
    const float player = ram("Player");
    EXPECT_GT(bot, 0.5f);           // the victim was hit at all
    EXPECT_GT(player, bot + 3.0f);  // and thrown when it is the player's car
    EXPECT_EQ(all[0]->LastCollidedCar().Get(), &all[3]->View()->GetGameObject());
}

TEST_F(BotMatchTest, AKnockbackOnTheDamageTakerSpeedsTheBotUp) {
    Frames(30);
    Bot& bot = *bots->Bots()[1];
    const Vec3 before = CarOf(bot).World().LinearVelocity(CarOf(bot).Body());
    bot.View()->DamageTaker->Knockback({0, 0, 300});  // m/s², for the next step
    // Over a step of 0.02 s, 300 m/s² adds 6 m/s, which leaves a wide margin over the 2 m/s asked
    // for.
    Frames(2);
    const Vec3 after = CarOf(bot).World().LinearVelocity(CarOf(bot).Body());
    EXPECT_GT(after.z - before.z, 2.0f);
}

}  // namespace
}  // namespace gameplay::bots
