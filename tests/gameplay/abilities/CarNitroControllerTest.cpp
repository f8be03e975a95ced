/*
 * Exercises the nitro tank through its public calls: frames are ticked with the boost key held or
 * released, then the state, amount, gauge, effect and refill rate are compared with worked values.
 * A parameterised table runs step scripts over the two config flags, while single tests cover
 * filling to exactly full, disabled movement, restoring a locked tank and state notifications.
 * Another test puts the tank in a simulated car and compares forward speed with and without boost.
 * The last tests load nitro config and check that a bad value is reported under its field name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/abilities/CarNitroController.h"
#include "vehicle/car/DriveTest.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace gameplay::abilities {
namespace {

constexpr float kFrame = 0.01f;

// The numbers start at -1, outside the tank's 0 to 100, so a gauge that was not written cannot
// pass for a real reading.
struct Gauge final : INitroUIView {
    void SetValues(float value, float min, float max, bool isLocked) override {
        last = value;
        lastMin = min;
        lastMax = max;
        locked = isLocked;
        ++calls;
    }
    void SetActive(bool value) override { active = value; }
    float last = -1.0f, lastMin = -1.0f, lastMax = -1.0f;
    bool locked = false, active = true;
    int calls = 0;
};

struct Effect final : INitroEffect {
    void StartPlaying(bool) override { playing = true; }
    void StopPlaying(bool) override { playing = false; }
    bool playing = false;
};

// A tank on its own, without a car: frames of kFrame seconds with the boost key held or not.
struct Tank {
    // The first argument after the config is the car, null here, so these tests see only tank
    // logic. Listening starts after construction, so the starting Idle state is not in the
    // recorded list. The callback captures this, so a Tank must stay where it was built.
    explicit Tank(const NitroConfig& config)
        : input(std::make_shared<input::InputProviderModel>()), nitro(config, nullptr, input, &gauge, &effect) {
        changed = nitro.OnNitroStateChanged().Connect([this](NitroState state) { states.push_back(state); });
    }
    void Hold(bool boost, float seconds) {
        input->SetBoostInput(boost);
        // Adding 0.5 rounds to the nearest frame. Without it a quotient such as 199.99 would be
        // cut to 199 and the step would run one frame short.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) nitro.Tick(kFrame);
    }
    // The controller holds pointers to the gauge and the effect, so both are declared before it
    // and destroyed after it. The connection comes last and is dropped first, before the list its
    // callback writes to.
    Gauge gauge;
    Effect effect;
    std::shared_ptr<input::InputProviderModel> input;
    CarNitroController nitro;
    std::vector<NitroState> states;
    engine::Connection changed;
};

// The normal rate of 5 per second fills 100 in 20 seconds. A full time of 10 seconds gives 100 /
// 10 = 10 per second once the tank is locked.
NitroConfig Config(bool instant, bool lock) {
    NitroConfig config;
    config.InstantUsage = instant;
    config.EnableEmptyLock = lock;
    // A locked refill twice as fast as the normal one, so the rate shows which one runs.
    config.FullRegenerationTime = 10.0f;
    return config;
}

// One stretch of key input and what must hold at its end. Steps run on from one another without a
// reset, so a range depends on all the steps before it. The range allows for the frame on which a
// state changes; equal bounds mean the amount sits exactly on the empty or full limit.
struct Step {
    bool boost;
    float seconds;
    NitroState state;
    float minNitro;
    float maxNitro;
    bool locked;
};

struct NitroCase {
    const char* name;
    bool instant;
    bool lock;
    // Fill the tank first (instead of the starting 60 of 100).
    bool startFull;
    std::vector<Step> steps;
};

class NitroStates : public ::testing::TestWithParam<NitroCase> {};

// The defaults: the tank starts at 60 of 100 and refills at 5 per second; boosting spends 20
// per second; a locked tank refills at 10 per second here.
TEST_P(NitroStates, FollowTheKeyAndTheTank) {
    Tank tank(Config(GetParam().instant, GetParam().lock));
    EXPECT_EQ(tank.nitro.State(), NitroState::Idle);
    EXPECT_FLOAT_EQ(tank.nitro.Nitro(), 60.0f);
    // Restoring happens before the first tick, so a full-tank case enters its first step still
    // Idle, with 100 instead of 60.
    if (GetParam().startFull) tank.nitro.RestoreNitro();
    int index = 0;
    for (const Step& step : GetParam().steps) {
        tank.Hold(step.boost, step.seconds);
        // The trace adds the step number to a failure message, since all steps share the same
        // expectations.
        SCOPED_TRACE("step " + std::to_string(index++));
        EXPECT_EQ(tank.nitro.State(), step.state) << ToString(tank.nitro.State());
        EXPECT_GE(tank.nitro.Nitro(), step.minNitro);
        EXPECT_LE(tank.nitro.Nitro(), step.maxNitro);
        EXPECT_EQ(tank.gauge.locked, step.locked);
        EXPECT_FLOAT_EQ(tank.gauge.last, tank.nitro.Nitro());
        EXPECT_FLOAT_EQ(tank.gauge.lastMax, 100.0f);
        // A boost that has run dry must be silent, so the effect is tied to both the state and a
        // tank above zero.
        EXPECT_EQ(tank.effect.playing, step.state == NitroState::Boosting && tank.nitro.Nitro() > 0.0f);
    }
}

// Ranges come from the rates. From 60 a held boost runs dry after 60 / 20 = 3 seconds, so with the
// lock on, 3.5 seconds leaves about 0.5 * 10 = 5. Two more seconds give about 25. In the next 8
// seconds the tank needs 7.5 to fill and unlock, then boosts for about 0.5 and ends near 90. From
// full, an instant boost lasts 5 seconds whether or not the key is held, and the remaining half
// second refills about 2.5 unlocked or 5 locked.
INSTANTIATE_TEST_SUITE_P(
    Flags, NitroStates,
    ::testing::Values(
        NitroCase{"IdleRefillsAtTheNormalRate", false, false, false,
                  {{false, 2.0f, NitroState::Idle, 69.5f, 70.5f, false},
                   {false, 10.0f, NitroState::Idle, 100.0f, 100.0f, false}}},
        NitroCase{"ReleasingStopsTheBoost", false, false, false,
                  {{true, 1.0f, NitroState::Boosting, 40.0f, 41.0f, false},
                   {false, 0.01f, NitroState::Idle, 40.0f, 41.0f, false},
                   {false, 1.0f, NitroState::Idle, 45.0f, 46.0f, false}}},
        NitroCase{"EmptiedWhileHeldWaitsForTheReleaseWithoutRefilling", false, false, false,
                  {{true, 3.5f, NitroState::TryingToBoost, 0.0f, 0.0f, false},
                   {true, 2.0f, NitroState::TryingToBoost, 0.0f, 0.0f, false},
                   {false, 0.01f, NitroState::Idle, 0.0f, 0.0f, false},
                   {false, 2.0f, NitroState::Idle, 9.5f, 10.5f, false}}},
        NitroCase{"BoostStartsWhateverTheTankHolds", false, false, false,
                  {{true, 0.01f, NitroState::Boosting, 59.0f, 60.1f, false}}},
        NitroCase{"InstantBelowFullDoesNothing", true, false, false,
                  {{true, 1.0f, NitroState::Idle, 64.5f, 65.5f, false}}},
        NitroCase{"InstantFromFullRunsDryAfterARelease", true, false, true,
                  {{true, 0.01f, NitroState::Boosting, 99.0f, 100.0f, false},
                   {false, 2.0f, NitroState::Boosting, 59.0f, 61.0f, false},
                   {false, 3.5f, NitroState::Idle, 0.0f, 3.0f, false}}},
        NitroCase{"LockedTankIgnoresBoostAndRefillsFast", false, true, false,
                  {{true, 3.5f, NitroState::Locked, 0.0f, 5.0f, true},
                   {true, 2.0f, NitroState::Locked, 20.0f, 30.0f, true},
                   {true, 8.0f, NitroState::Boosting, 85.0f, 100.0f, false}}},
        NitroCase{"LockedTankUnlocksWhenFull", false, true, false,
                  {{true, 3.5f, NitroState::Locked, 0.0f, 5.0f, true},
                   {false, 10.0f, NitroState::Idle, 100.0f, 100.0f, false}}},
        NitroCase{"InstantWithLockLocksWhenDry", true, true, true,
                  {{true, 0.01f, NitroState::Boosting, 99.0f, 100.0f, false},
                   {false, 5.5f, NitroState::Locked, 0.0f, 10.0f, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The initial time is how long the tank still needs at the normal rate: 100 - 0.015 * 5 = 99.925.
// A frame adds 0.05, giving 99.975 and then the cap of 100. The key stays down through both
// frames, so the boost begins without a new press.
TEST(NitroTank, InstantUsageBoostsOnlyFromExactlyFull) {
    NitroConfig config = Config(true, false);
    // 99.925 of 100: the first frame's refill leaves it short of full, the second fills it.
    config.InitialRegenerationTime = 0.015f;
    Tank tank(config);
    EXPECT_LT(tank.nitro.Nitro(), 100.0f);
    tank.Hold(true, kFrame);
    EXPECT_EQ(tank.nitro.State(), NitroState::Idle);
    tank.Hold(true, kFrame);
    EXPECT_EQ(tank.nitro.State(), NitroState::Boosting);
}

// Half a second of boost costs 10, so the tank still holds about 50 and running dry cannot be what
// ends the boost. The key is held throughout, and one frame after movement returns the boost is
// back.
TEST(NitroTank, SwitchedOffMovementEndsAnyBoostAndBlocksANewOne) {
    Tank tank(Config(false, false));
    tank.Hold(true, 0.5f);
    ASSERT_EQ(tank.nitro.State(), NitroState::Boosting);
    tank.nitro.SetMovementEnabled(false);
    tank.Hold(true, 0.5f);
    EXPECT_EQ(tank.nitro.State(), NitroState::Idle);
    EXPECT_FALSE(tank.effect.playing);
    tank.nitro.SetMovementEnabled(true);
    tank.Hold(true, kFrame);
    EXPECT_EQ(tank.nitro.State(), NitroState::Boosting);
}

// Restoring changes the amount at once but not the state, which is worked out again in the next
// tick. Code that restores a tank must not expect it to be unlocked straight away.
TEST(NitroTank, ARestoredLockedTankStaysLockedUntilTheNextFrame) {
    Tank tank(Config(false, true));
    tank.Hold(true, 3.5f);
    ASSERT_EQ(tank.nitro.State(), NitroState::Locked);
    tank.nitro.RestoreNitro();
    EXPECT_FLOAT_EQ(tank.nitro.Nitro(), 100.0f);
    EXPECT_EQ(tank.nitro.State(), NitroState::Locked);
    tank.Hold(false, kFrame);
    EXPECT_EQ(tank.nitro.State(), NitroState::Idle);
    EXPECT_FALSE(tank.gauge.locked);
}

TEST(NitroTank, EachChangeIsRaisedOnceAndSetsTheRefillRate) {
    Tank tank(Config(false, true));
    EXPECT_FLOAT_EQ(tank.nitro.RegenerationSpeed(), 5.0f);
    tank.Hold(true, 3.5f);
    EXPECT_FLOAT_EQ(tank.nitro.RegenerationSpeed(), 10.0f);
    // At 10 per second the locked tank needs about 9.5 seconds from 5 to full, so 11 seconds is
    // enough to unlock it.
    tank.Hold(false, 11.0f);
    EXPECT_FLOAT_EQ(tank.nitro.RegenerationSpeed(), 5.0f);
    // Comparing the whole list also proves that frames which keep the same state raise nothing.
    EXPECT_EQ(tank.states, (std::vector<NitroState>{NitroState::Boosting, NitroState::Locked, NitroState::Idle}));
}

// The starter car on a flat plane: a held boost pushes it faster than the throttle alone.
TEST(NitroTank, BoostingPushesTheCarForwardEachPhysicsStep) {
    // Each call builds its own drive, input and tank, so the two runs differ only in the boost
    // key.
    auto run = [](bool boost) {
        vehicle::DriveTest drive(vehicle::DriveTestLevel::FlatPlane(),
                                 vehicle::VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) +
                                                                        "/vehicles/vehicle_starter.json"));
        auto input = std::make_shared<input::InputProviderModel>();
        // The controller points into the drive's car, so it is declared after the drive and
        // destroyed before it.
        CarNitroController nitro(Config(false, false), &drive.Car().Car(), input, nullptr);
        for (int i = 0; i < 50; ++i) drive.FixedStep();
        input->SetBoostInput(boost);
        for (int i = 0; i < 50; ++i) {
            // Fifty ticks of 0.02 make one second of nitro time, which spends 20 of the starting
            // 60, so the boost lasts through the whole run.
            nitro.Tick(0.02f);
            drive.SetInput({0.0f, 1.0f, false});
            // The push is applied before the physics step, so that the step takes it into account.
            nitro.FixedTick();
            drive.FixedStep();
        }
        return drive.Car().Car().Velocity().Forward;
    };
    const float plain = run(false);
    const float boosted = run(true);
    EXPECT_GT(boosted, plain + 5.0f) << plain << " vs " << boosted;
}

// One problem list serves all three loads, so the final count of 1 also shows that the first two
// added nothing. An empty id is a valid way to ask for no nitro, while an id that cannot be found
// yields no config and one problem.
TEST(NitroConfigData, TheShippedTankIsValidAndAMissingIdMeansNoNitro) {
    std::vector<std::string> problems;
    const auto config = NitroConfig::Load(std::string(CP_ASSETS_DIR) + "/config", "nitro_default", problems);
    ASSERT_TRUE(config.has_value()) << (problems.empty() ? "" : problems.front());
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(NitroConfig::Load(std::string(CP_ASSETS_DIR) + "/config", "", problems).has_value());
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(NitroConfig::Load(std::string(CP_ASSETS_DIR) + "/config", "nitro_none", problems).has_value());
    EXPECT_EQ(problems.size(), 1u);
}

struct NitroDataFault {
    const char* name;
    const char* json;
    const char* field;
};

class NitroConfigFaults : public ::testing::TestWithParam<NitroDataFault> {};

// Each JSON text sets a single field, so the first problem must be about that field and not about
// the absent ones. The prefix passed to the parser becomes part of the name, as in nitro.Capacity.
TEST_P(NitroConfigFaults, NameTheField) {
    std::vector<std::string> problems;
    NitroConfig::FromJson(engine::json::Json::parse(GetParam().json), "nitro", problems);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find(GetParam().field), std::string::npos) << problems[0];
}

// The initial time of 30 is rejected because at 5 per second it means 100 - 150 = -50, a tank that
// starts below empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, NitroConfigFaults,
    ::testing::Values(NitroDataFault{"ZeroCapacity", R"({"Capacity":0})", "nitro.Capacity"},
                      NitroDataFault{"ZeroUsage", R"({"FullUsageTime":0})", "nitro.FullUsageTime"},
                      NitroDataFault{"ZeroRefill", R"({"PartialRegenerationTime":0})", "nitro.PartialRegenerationTime"},
                      NitroDataFault{"StartsBelowEmpty", R"({"InitialRegenerationTime":30})", "nitro.InitialRegenerationTime"},
                      NitroDataFault{"WrongType", R"({"InstantUsage":1})", "nitro.InstantUsage"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gameplay::abilities
