/*
 * Checks the sweeping bar of this mode: its movement and rests, its growing speed, the damage it
 * deals, and the bots that jump over it or wander. The fixture builds the bar in a test world and
 * wraps its view in the model, which the controller moves and the bot brain reads. Controller
 * starts a match, and Frame then steps clock, game time, timers and controller in that order. The
 * bot tests run without a controller and set the model's velocity or state directly.
 */
#include <nlohmann/json.hpp>

#include "core/timers/TimerFactory.h"
#include "core/timers/TimerModel.h"
#include "gameplay/car/DamageTakerView.h"
#include "modes/deathskip/DeathSkipBotBrain.h"
#include "modes/deathskip/DeathSkipController.h"
#include "tests/engine/world/WorldFixture.h"

namespace modes::deathskip::testing {
namespace {

using engine::Vec3;

// A range with a single possible value, so a random draw from it gives a known time, speed or
// force.
core::utilities::MinMaxFloat Exactly(float value) { return core::utilities::MinMaxFloat(value); }

// The bar: a kinematic trigger 1 wide along X and 10 long along Z at the origin; the game
// clock and the timers stepped by hand in frames of 1/8 s.
class DeathSkipTest : public engine::world::testing::WorldFixture {
protected:
    DeathSkipTest() {
        config->MinMaxSkipPosition = {-2.0f, 2.0f};
        config->InitialDelay = Exactly(0.5f);
        config->SkipMovementTime = Exactly(10.0f);
        config->SkipMovementSpeed = Exactly(4.0f);
        config->SkipMovementCooldown = Exactly(1.0f);
        config->SkipDamage = 30.0f;
        config->SkipKnockbackForce = Exactly(100.0f);
        config->MinMaxBotIdlePosition = {-5.0f, 5.0f};
        engine::scene::GameObject& bar = scene.CreateObject("Bar");
        // Kinematic, so the bar goes where the controller puts it and is not pushed by forces or
        // contacts.
        bar.AddComponent<engine::world::Rigidbody>(services).SetIsKinematic(true);
        auto& box = bar.AddComponent<engine::world::BoxCollider>(services);
        box.SetIsTrigger(true);
        box.SetSize({1.0f, 1.0f, 10.0f});
        view = &bar.AddComponent<core::modeservices::DamagingObjectView>(services);
        model = std::make_shared<DeathSkipModel>(*view);
        // Game time has to be running before a controller starts, since the bar's speed depends on
        // it.
        time->SwitchTimer(true);
        Frames(1);
    }

    // Returns a controller that is already started and in its opening rest. Settings in config
    // must be changed before this call to count from the start.
    std::unique_ptr<DeathSkipController> Controller() {
        auto controller = std::make_unique<DeathSkipController>(config, model, time, factory, random);
        controller->Start();
        return controller;
    }

    // One game frame: clock, game time, timers, then the controller's tick.
    void Frame(DeathSkipController* controller) {
        // The order matters. Game time reads the clock, and the controller comes last so that it
        // acts on a phase change from the timers in the same frame. A null controller steps just
        // the time and the timers.
        clock->BeginFrame(0.125f);
        time->Tick();
        timers->ApplyQueues();
        for (const auto& timer : timers->Timers()) timer->Tick({0.125f, 0.125f});
        if (controller) controller->Tick();
    }

    float BarX() const { return view->GetGameObject().GetTransform().Position().x; }

    std::shared_ptr<DeathSkipGameModeConfig> config = std::make_shared<DeathSkipGameModeConfig>();
    // The clock must stay above time, and timers above factory, because each is used to build the
    // other.
    std::shared_ptr<engine::Clock> clock = std::make_shared<engine::Clock>();
    std::shared_ptr<core::gametime::GameTimeModel> time = std::make_shared<core::gametime::GameTimeModel>(clock);
    std::shared_ptr<core::timers::TimerModel> timers = std::make_shared<core::timers::TimerModel>();
    core::timers::TimerFactory factory{timers};
    core::utilities::RandomSource random{2};
    // Points at a component owned by the scene's bar object, so it is not deleted here.
    core::modeservices::DamagingObjectView* view = nullptr;
    std::shared_ptr<DeathSkipModel> model;
};

// Rests 0.5 s, then sweeps at 4 u/s towards -X, turns on the frame it reaches -2 and carries
// on; a rest keeps the direction for the next sweep.
TEST_F(DeathSkipTest, TheBarTurnsAtEitherEndAndKeepsItsDirectionOverARest) {
    auto controller = Controller();
    EXPECT_EQ(model->State(), DeathSkipState::Cooldown);
    // Four frames of 1/8 s make up the 0.5 s opening delay.
    for (int i = 0; i < 4; ++i) Frame(controller.get());
    ASSERT_EQ(model->State(), DeathSkipState::Movement);
    EXPECT_FLOAT_EQ(BarX(), -0.5f);  // the sweep moves on the frame it starts
    // At 4 u/s a frame covers 0.5, so three more go from -0.5 through -1 and -1.5 to the end at
    // -2.
    for (int i = 0; i < 3; ++i) Frame(controller.get());
    EXPECT_FLOAT_EQ(BarX(), -2.0f);
    EXPECT_EQ(controller->Direction(), (Vec3{1, 0, 0}));
    Frame(controller.get());
    EXPECT_FLOAT_EQ(BarX(), -1.5f);
    EXPECT_EQ(model->Velocity(), (Vec3{4, 0, 0}));
    // End the sweep early: it rests where it is, then goes on the same way.
    controller->SwitchTimer().SetTime(0.0f);
    // The timer has no time left, so this frame ends the sweep and starts the rest.
    Frame(controller.get());
    ASSERT_EQ(model->State(), DeathSkipState::Cooldown);
    EXPECT_EQ(model->Velocity(), (Vec3{0, 0, 0}));
    const float restX = BarX();
    // The rest lasts 1 s, which is eight frames: seven leave the bar still and the eighth starts
    // the next sweep.
    for (int i = 0; i < 7; ++i) Frame(controller.get());
    EXPECT_FLOAT_EQ(BarX(), restX);
    Frame(controller.get());
    ASSERT_EQ(model->State(), DeathSkipState::Movement);
    Frame(controller.get());
    // A larger x means the bar still moves towards +X, the direction it had before the rest.
    EXPECT_GT(BarX(), restX);
}

// Base speed 5 and 0.1 per second of match time: 11 u/s at 60 s, growing within a sweep.
TEST_F(DeathSkipTest, TheSpeedCountsTheWholeMatchTime) {
    config->SkipMovementSpeed = Exactly(5.0f);
    config->SpeedUpMultiplier = 0.1f;
    // Ends this far apart keep the bar from turning during the frames measured.
    config->MinMaxSkipPosition = {-100.0f, 100.0f};
    auto controller = Controller();
    for (int i = 0; i < 4; ++i) Frame(controller.get());
    ASSERT_EQ(model->State(), DeathSkipState::Movement);
    // Set one frame short, because the next Frame adds 0.125 s and brings the match time to
    // exactly 60 s.
    time->SetGameTime(60.0f - 0.125f);
    Frame(controller.get());
    EXPECT_NEAR(model->Velocity().Length(), 11.0f, 1e-4f);
    Frame(controller.get());
    // One frame later the match time is 60.125 s: 5 + 0.1 * 60.125 = 11.0125.
    EXPECT_NEAR(model->Velocity().Length(), 11.0125f, 1e-4f);
}

TEST_F(DeathSkipTest, ATouchDamagesTheCarEvenWhileTheBarRests) {
    auto controller = Controller();
    auto health = std::make_shared<gameplay::car::HealthModel>(gameplay::car::HealthConfig{});
    engine::scene::GameObject& car = scene.CreateObject("Car");
    car.GetTransform().SetPosition({3, 0, 0});
    car.AddComponent<gameplay::car::DamageTakerView>().SetHealth(health);
    ASSERT_EQ(model->State(), DeathSkipState::Cooldown);
    // The contact is reported by hand, so the car at x 3 need not overlap the bar.
    controller->OnTriggerEnter(car);
    // The full health of 100 less the SkipDamage of 30.
    EXPECT_FLOAT_EQ(health->Health(), 70.0f);
    controller->OnTriggerEnter(scene.CreateObject("Crate"));  // no damage taker: ignored
}

// A bar velocity, a car and the expected decision. The bar itself stays at the origin in every
// case.
struct JumpCase {
    const char* name;
    Vec3 barVelocity;
    Vec3 car;
    Vec3 carVelocity;
    bool jumps;
};

// Uses WithParamInterface because DeathSkipTest is already a gtest Test; TestWithParam would bring
// in a second Test base.
class DeathSkipJumpTest : public DeathSkipTest, public ::testing::WithParamInterface<JumpCase> {};

// With JumpDistanceSeconds 1: the bar 3 from the car (its face at x 0.5, the car at 3.5)
// moving at 4 towards it is within reach; moving away, resting, or too far is not.
TEST_P(DeathSkipJumpTest, TheBotJumpsOnlyABarComingAtIt) {
    gameplay::bots::BotLogicConfig logic;
    class Steering final : public gameplay::bots::BotSteering {
    public:
        using BotSteering::BotSteering;
        gameplay::bots::BotSteeringOutput Tick(const gameplay::bots::BotCarState&, float) override { return {}; }
    } steering(logic, random);
    int jumps = 0;
    DeathSkipBotBrain brain(
        steering, *model, *config, factory, random,
        [this] { return DeathSkipBotBrain::Car{GetParam().car, GetParam().carVelocity}; }, [&] { ++jumps; });
    // Velocity alone makes the bar count as moving here; no frame is run, so its position does not
    // change.
    model->SetVelocity(GetParam().barVelocity);
    EXPECT_EQ(brain.CheckSkipProximity(), GetParam().jumps);
    // The returned value and the callback must agree: one jump for a positive answer, none
    // otherwise.
    EXPECT_EQ(jumps, GetParam().jumps ? 1 : 0);
}

// Gaps are measured from the bar's face at x 0.5. Approaching has a gap of 3 against a reach of 4
// in one second, while TooFar has a gap of 8. CarSpeedAddsReach has a gap of 6.5, beyond the bar's
// 4 but within 4 + 3 = 7. A car driving at a resting bar gets no jump, however fast it closes in.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeathSkipJumpTest,
    ::testing::Values(JumpCase{"Approaching", {4, 0, 0}, {3.5f, 0, 0}, {}, true},
                      JumpCase{"MovingAway", {-4, 0, 0}, {3.5f, 0, 0}, {}, false},
                      JumpCase{"Resting", {0, 0, 0}, {3.5f, 0, 0}, {}, false},
                      JumpCase{"RestingWhileTheCarDrivesAtIt", {0, 0, 0}, {2.5f, 0, 0}, {-5, 0, 0}, false},
                      JumpCase{"TooFar", {4, 0, 0}, {8.5f, 0, 0}, {}, false},
                      JumpCase{"CarSpeedAddsReach", {4, 0, 0}, {7.0f, 0, 0}, {-3, 0, 0}, true},
                      JumpCase{"AlongsideNotAhead", {4, 0, 0}, {0, 0, 3}, {}, false}),
    [](const ::testing::TestParamInfo<JumpCase>& info) { return info.param.name; });

TEST_F(DeathSkipTest, WanderTargetsStayInTheIdleSquare) {
    gameplay::bots::BotLogicConfig logic;
    class Steering final : public gameplay::bots::BotSteering {
    public:
        using BotSteering::BotSteering;
        gameplay::bots::BotSteeringOutput Tick(const gameplay::bots::BotCarState&, float) override { return {}; }
        void Arrive() { PathCompleted(); }
    } steering(logic, random);
    // Starts near a corner of the idle square, where a target chosen around the car without a
    // limit could easily fall outside.
    Vec3 car{4.5f, 0.3f, -4.5f};
    DeathSkipBotBrain brain(steering, *model, *config, factory, random, [&] { return DeathSkipBotBrain::Car{car, {}}; },
                            [] {});
    // Even passes put the bar in movement and odd passes report an arrival, so the limits are
    // checked after both. Many passes are needed because the targets are random.
    for (int i = 0; i < 100; ++i) {
        if (i % 2) {
            steering.Arrive();
        } else {
            model->SetState(DeathSkipState::Movement);
        }
        const Vec3 t = steering.TargetPosition();
        EXPECT_GE(t.x, -5.0f);
        EXPECT_LE(t.x, 5.0f);
        EXPECT_GE(t.z, -5.0f);
        EXPECT_LE(t.z, 5.0f);
        // The target takes its height from the car, while x and z come from the idle range.
        EXPECT_FLOAT_EQ(t.y, 0.3f);
    }
}

// The speed range in the same text is valid and the other fields are left out, so the reversed
// range must be the single problem reported.
TEST(DeathSkipConfig, ARangeWithMinAboveMaxIsRefusedByName) {
    std::vector<std::string> problems;
    DeathSkipGameModeConfig::FromJson(
        nlohmann::json::parse(R"({"MinMaxSkipPosition": {"Min": 5, "Max": -5}, "SkipMovementSpeed": {"Min": 1, "Max": 2}})"),
        problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("MinMaxSkipPosition"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace modes::deathskip::testing
