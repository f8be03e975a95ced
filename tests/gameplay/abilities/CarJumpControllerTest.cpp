/*
 * Checks the car's jump against real vehicle physics, and the reading of its settings from JSON. A
 * small rig settles a car on flat ground, then steps timers, jump controller and physics together
 * at a fixed rate; tests ask for a jump through the input model or directly, and read back height,
 * speed, counter and performed event. Timing is counted in frames, so waits are frame counts times
 * the step. The settings tests need no car: they parse JSON and look at the list of problems it
 * produced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/timers/TimerController.h"
#include "core/timers/TimerFactory.h"
#include "gameplay/abilities/CarJumpController.h"
#include "vehicle/car/DriveTest.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace gameplay::abilities {
namespace {

using engine::json::Json;

// Timers and the controller advance by this many seconds per frame, so 50 frames make one second.
constexpr float kStep = 0.02f;

// The defaults give one jump, a 0.1 s cooldown and enough force to leave the ground; tests
// override only what they are about.
JumpConfig Enabled(int maxJumps = 1, float cooldown = 0.1f, float force = 750.0f) {
    JumpConfig config;
    config.EnableJump = true;
    config.MaxJumpsCount = maxJumps;
    config.Cooldown = cooldown;
    config.Force = force;
    return config;
}

// The starter car on a flat plane with its own input model and timer service; each frame
// ticks the timers and the controller, then one physics step.
struct JumpRun {
    explicit JumpRun(const JumpConfig& config)
        : drive(vehicle::DriveTestLevel::FlatPlane(),
                vehicle::VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/vehicle_starter.json")),
          input(std::make_shared<input::InputProviderModel>()),
          timerModel(std::make_shared<core::timers::TimerModel>()),
          factory(timerModel),
          timers(timerModel, nullptr),
          jump(drive.Car().Car(), config, input, factory) {
        // Connected before the settling frames, so a jump performed by mistake during them would
        // be counted too.
        performed = jump.JumpPerformed.Connect([this] { ++jumps; });
        Frames(50);  // settle on the ground
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Timers go first, so the controller works with this frame's cooldown time. Physics
            // goes last, so a push from the controller acts in the same frame.
            timers.Tick(core::timers::FrameTime{kStep, kStep});
            jump.Tick();
            drive.FixedStep();
        }
    }
    // Frames until the car is airborne (false after `limit`).
    bool FramesUntilAirborne(int limit = 20) {
        for (int i = 0; i < limit; ++i) {
            if (!Car().IsGrounded()) return true;
            Frames(1);
        }
        // The loop looks before each step, so the state after the last step still needs a check.
        return !Car().IsGrounded();
    }
    float Height() { return Car().World().Position(Car().Body()).y; }
    float UpSpeed() { return Car().World().LinearVelocity(Car().Body()).y; }
    vehicle::ArcadeVehicle& Car() { return drive.Car().Car(); }

    // Members are built in this order, whatever the initializer list says. The controller needs
    // the drive, input and factory, and the factory needs the timer model, so moving one up would
    // hand out an object not yet built.
    vehicle::DriveTest drive;
    std::shared_ptr<input::InputProviderModel> input;
    std::shared_ptr<core::timers::TimerModel> timerModel;
    core::timers::TimerFactory factory;
    core::timers::TimerController timers;
    CarJumpController jump;
    int jumps = 0;
    engine::Connection performed;
};

TEST(CarJump, AJumpInputLiftsTheGroundedCarAndItLandsAgain) {
    JumpRun run(Enabled());
    ASSERT_TRUE(run.Car().IsGrounded());
    const float ground = run.Height();
    run.input->TriggerJumpInput();
    // No frame has run yet: the input performs the jump at once, and the lift shows only after the
    // next frame.
    EXPECT_EQ(run.jumps, 1);
    EXPECT_EQ(run.jump.JumpCounter(), 1);
    run.Frames(1);
    // 750 m/s² for one 0.02 s step: about 15 m/s up, less the car's own gravity.
    EXPECT_GT(run.UpSpeed(), 10.0f);
    float peak = ground;
    // 300 frames are 6 s, long enough to rise, fall and settle. The peak is tracked on the way
    // because the final height is back at the ground.
    for (int i = 0; i < 300; ++i) {
        run.Frames(1);
        peak = std::max(peak, run.Height());
    }
    EXPECT_GT(peak, ground + 3.0f);
    EXPECT_TRUE(run.Car().IsGrounded());
    EXPECT_NEAR(run.Height(), ground, 0.1f);
    // Landing clears the counter, which makes the next jump possible.
    EXPECT_EQ(run.jump.JumpCounter(), 0);
}

TEST(CarJump, ADisabledJumpDoesNothingOnTheGround) {
    JumpConfig config = Enabled();
    config.EnableJump = false;
    JumpRun run(config);
    const float ground = run.Height();
    run.input->TriggerJumpInput();
    // Both ways in are tried: the input above and this direct call.
    EXPECT_FALSE(run.jump.TryJump());
    run.Frames(20);
    EXPECT_EQ(run.jumps, 0);
    EXPECT_NEAR(run.Height(), ground, 0.05f);
}

TEST(CarJump, TheCooldownBlocksASecondJumpEvenWhileGrounded) {
    // A weak hop keeps the car on its wheels, so only the cooldown stops the second jump.
    JumpRun run(Enabled(1, 0.1f, 0.0f));
    // With a force of 0 the jump still counts and starts the cooldown, but gives the car no push.
    EXPECT_TRUE(run.jump.TryJump());
    run.Frames(2);  // 0.04 s: still cooling down
    EXPECT_TRUE(run.Car().IsGrounded());
    EXPECT_FALSE(run.jump.TryJump());
    run.Frames(5);  // 0.14 s: cooled down, grounded, counter reset
    EXPECT_EQ(run.jump.JumpCounter(), 0);
    EXPECT_TRUE(run.jump.TryJump());
    // Three tries, two jumps: the refused one raised no event.
    EXPECT_EQ(run.jumps, 2);
}

// One row per limit. The ground jump uses up one of maxJumps, so airJumpsAllowed is one less.
struct AirJumpCase {
    const char* name;
    int maxJumps;
    int airJumpsAllowed;
};

class CarAirJump : public ::testing::TestWithParam<AirJumpCase> {};

// After a jump from the ground and the cooldown, the car may jump again in the air only
// while its counter is below MaxJumpsCount; it lands, and then it may jump again.
TEST_P(CarAirJump, JumpsInTheAirUpToTheLimitThenAgainAfterLanding) {
    // Over one 0.02 s step, 400 m/s² gives about 8 m/s up, less gravity, which must keep the car
    // airborne through all the attempts below.
    JumpRun run(Enabled(GetParam().maxJumps, 0.1f, 400.0f));
    ASSERT_TRUE(run.jump.TryJump());
    ASSERT_TRUE(run.FramesUntilAirborne());
    int airJumps = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Six frames are 0.12 s against a cooldown of 0.1 s, so a refusal comes from the counter
        // and not from the timer. With a limit of 2, the first attempt raises the counter from 1
        // to 2 and the other three are refused.
        run.Frames(6);  // past the cooldown, still in the air
        ASSERT_FALSE(run.Car().IsGrounded());
        if (run.jump.TryJump()) ++airJumps;
    }
    EXPECT_EQ(airJumps, GetParam().airJumpsAllowed);
    // 400 frames are 8 s, enough for the triple jump to land too.
    run.Frames(400);
    ASSERT_TRUE(run.Car().IsGrounded());
    EXPECT_TRUE(run.jump.TryJump());
}

INSTANTIATE_TEST_SUITE_P(Limits, CarAirJump,
                         ::testing::Values(AirJumpCase{"Single", 1, 0}, AirJumpCase{"Double", 2, 1},
                                           AirJumpCase{"Triple", 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CarJump, AfterDisposeTheJumpInputDoesNothing) {
    JumpRun run(Enabled());
    // Dispose must cut off the input event as well as direct calls, so both are tried while the
    // car stands on the ground, where a jump would otherwise be allowed.
    run.jump.Dispose();
    run.input->TriggerJumpInput();
    EXPECT_FALSE(run.jump.TryJump());
    run.Frames(5);
    EXPECT_EQ(run.jumps, 0);
}

// The field is the text a problem must contain; valid rows leave it empty because it is not looked
// at.
struct JumpDataCase {
    const char* name;
    const char* json;
    bool valid;
    const char* field;
};

class JumpConfigData : public ::testing::TestWithParam<JumpDataCase> {};

TEST_P(JumpConfigData, ReadsMembersAndNamesTheBadField) {
    std::vector<std::string> problems;
    const JumpConfig config = JumpConfig::FromJson(Json::parse(GetParam().json), "Jump", problems);
    if (GetParam().valid) {
        // The streamed message is evaluated only on failure, so front() is not called on an empty
        // list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    // Exactly one problem is expected, so a single bad member must not set off further complaints.
    // The assert also guards the index below.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(GetParam().field), std::string::npos) << problems[0];
    (void)config;
}

// Zero jumps is out of range, as are negative times and forces. The last row passes an array,
// where the problem can name only the prefix "Jump".
INSTANTIATE_TEST_SUITE_P(
    Cases, JumpConfigData,
    ::testing::Values(JumpDataCase{"Empty", "{}", true, ""},
                      JumpDataCase{"Full", R"({"EnableJump":true,"MaxJumpsCount":2,"Cooldown":0.3,"Force":600})", true, ""},
                      JumpDataCase{"NoJumps", R"({"MaxJumpsCount":0})", false, "Jump.MaxJumpsCount"},
                      JumpDataCase{"NegativeCooldown", R"({"Cooldown":-1})", false, "Jump.Cooldown"},
                      JumpDataCase{"NegativeForce", R"({"Force":-5})", false, "Jump.Force"},
                      JumpDataCase{"WrongType", R"({"EnableJump":"yes"})", false, "Jump.EnableJump"},
                      JumpDataCase{"NotAnObject", "[1]", false, "Jump"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JumpConfigData, ShippedPresetsAreValid) {
    for (const char* id : {"jump_default", "jump_double"}) {
        const auto file = engine::json::ReadFile(std::string(CP_ASSETS_DIR) + "/config/jump/" + id + ".json");
        // Stops the test when the file cannot be read, before its value is used.
        ASSERT_TRUE(file.Ok()) << file.error;
        std::vector<std::string> problems;
        // The preset's id serves as the prefix, so a problem tells which file it came from.
        const JumpConfig config = JumpConfig::FromJson(file.value, id, problems);
        EXPECT_TRUE(problems.empty()) << id << ": " << problems.front();
        EXPECT_TRUE(config.EnableJump) << id;
    }
}

}  // namespace
}  // namespace gameplay::abilities
