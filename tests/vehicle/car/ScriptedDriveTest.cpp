/*
 * Drives whole cars through a fixed-step simulation and checks the motion that comes out:
 * settling, accelerating, cornering, braking, sliding, lying upside down and repeating a run
 * exactly. Each test builds its own ScriptedRun, feeds it inputs in blocks of steps, then reads
 * pose, gear, rpm, wheel or view state back through the car. Where a test needs a car at rest, a
 * block of default input comes first so the springs can settle. Cars are loaded from the JSON
 * files in the assets directory, so a change of tuning data can move a result as much as a change
 * of code.
 */
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "vehicle/car/DriveTest.h"
#include "vehicle/car/TankVehicleView.h"

namespace vehicle {
namespace {

using engine::Quat;
using engine::Vec3;

std::shared_ptr<const ArcadeVehicleConfig> LoadCar(const std::string& id) {
    return VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/" + id + ".json");
}

// A car on a flat plane driven by a script of fixed steps.
struct ScriptedRun {
    explicit ScriptedRun(const std::string& id) : test(DriveTestLevel::FlatPlane(), LoadCar(id)) {}
    // Sets the input again before every step, so a script never depends on an input outliving the
    // step it was given for. The braces used by the callers hold steering (positive is right),
    // throttle (negative brakes) and handbrake.
    void Steps(int count, VehicleInput input) {
        for (int i = 0; i < count; ++i) {
            test.SetInput(input);
            test.FixedStep();
        }
    }
    ArcadeVehicle& Car() { return test.Car().Car(); }
    Vec3 Velocity() { return Car().World().LinearVelocity(Car().Body()); }
    Vec3 Position() { return Car().World().Position(Car().Body()); }
    // Direction in degrees from the car's forward axis laid flat on the ground: 0 faces +z and 90
    // faces +x. The value jumps between 180 and -180, so two headings must be compared by angle
    // difference and not by plain subtraction.
    float Heading() {
        const Vec3 f = Car().World().Rotation(Car().Body()) * Vec3::Forward();
        return std::atan2(f.x, f.z) * engine::kRadToDeg;
    }
    DriveTest test;
};

// Scripts write durations as seconds times this number. It has to agree with the step length that
// DriveTest::FixedStep uses, or every duration and speed limit below shifts.
constexpr int kStepsPerSecond = 50;

class EveryCar : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryCar, SettlesWithItsOriginOnTheGround) {
    ScriptedRun run(GetParam());
    run.Steps(3 * kStepsPerSecond, {});
    EXPECT_NEAR(run.Position().y, 0.0f, 0.04f);
    EXPECT_LT(run.Velocity().Length(), 0.02f);
    EXPECT_TRUE(run.Car().IsGrounded());
}

TEST_P(EveryCar, FullThrottleForFiveSecondsReachesItsSpeedRange) {
    ScriptedRun run(GetParam());
    run.Steps(kStepsPerSecond, {});
    run.Steps(5 * kStepsPerSecond, {0.0f, 1.0f, false});
    // The limits scale with the car's own configuration, so one test fits slow and fast cars: with
    // a MaxSpeed of 20 the car must be above 15 and below 21 after five seconds.
    const float maxSpeed = run.Car().GetAccelerationConfig().MaxSpeed;
    const float forward = run.Car().Velocity().Forward;
    EXPECT_GT(forward, 0.75f * maxSpeed);
    EXPECT_LT(forward, maxSpeed + 1.0f);
    EXPECT_LT(std::fabs(run.Position().x), 0.5f);  // straight on
    EXPECT_GE(run.Car().Transmission().CurrentGear(), 2);
    EXPECT_GT(run.Car().Engine().Rpm(), run.Car().Engine().MinRpm());
}

TEST_P(EveryCar, SteeringRightTurnsRightAndTheCarStaysUpright) {
    ScriptedRun run(GetParam());
    run.Steps(kStepsPerSecond, {});
    run.Steps(3 * kStepsPerSecond, {0.0f, 1.0f, false});
    // Lowest value seen of the up vector's y, starting from 1 for a perfectly upright car. The
    // lambda captures it by reference, so it gathers over every turn. The final limit of 0.9
    // allows a lean of about 26 degrees.
    float lowestUp = 1.0f;
    // Holds one steering value at full throttle for half a second, which is 25 steps, and returns
    // the signed change of heading, positive to the right. Stepping one at a time lets the lean be
    // sampled after each step.
    auto turn = [&](float steer) {
        const float before = run.Heading();
        for (int i = 0; i < kStepsPerSecond / 2; ++i) {
            run.Steps(1, {steer, 1.0f, false});
            lowestUp = std::min(lowestUp, run.Car().Pose().Up.y);
        }
        // The difference is taken as an angle, so a turn from 170 to -170 degrees counts as 20 and
        // not as -340.
        return engine::DeltaAngle(before, run.Heading());
    };
    const float right = turn(1.0f);
    EXPECT_GT(right, 5.0f);
    EXPECT_GT(run.Position().x, 0.5f);
    for (int i = 0; i < 3; ++i) turn(1.0f);  // a long hard corner must not roll the car
    turn(-1.0f);  // heavy cars take a moment to swing the steering across
    const float left = turn(-1.0f);
    EXPECT_LT(left, -2.0f);
    EXPECT_GT(lowestUp, 0.9f);
}

TEST_P(EveryCar, RecoversFromASmallDrop) {
    ScriptedRun run(GetParam());
    // Tilted by 8 and 6 degrees the up vector's y is about 0.985, already under the 0.99 demanded
    // below. The car can't pass by keeping its starting attitude; it has to level out on its
    // wheels.
    run.Car().Warp({0.0f, 1.5f, 0.0f}, Quat::Euler(8.0f, 0.0f, 6.0f), true);
    run.Steps(3 * kStepsPerSecond, {});
    EXPECT_GT(run.Car().Pose().Up.y, 0.99f);
    EXPECT_NEAR(run.Position().y, 0.0f, 0.05f);
}

// Runs each of the four EveryCar tests once per name. A name must match a JSON file in the
// vehicles directory, because the test parameter is passed straight to LoadCar.
INSTANTIATE_TEST_SUITE_P(Cars, EveryCar,
                         ::testing::Values("vehicle_starter", "vehicle_runner", "vehicle_brute", "vehicle_rocket",
                                           "vehicle_tank", "vehicle_buggy"));

TEST(ScriptedDrive, GearsClimbAndRpmFollowsSpeedAndThrottle) {
    ScriptedRun run("vehicle_starter");
    run.Steps(kStepsPerSecond, {});
    EXPECT_LE(run.Car().Transmission().CurrentGear(), 1);  // at rest: "R" or "1" by a hair of speed
    // Starting from 0 means that the first driven step must already report gear 0 or higher.
    int lastGear = 0;
    bool monotonic = true;
    for (int i = 0; i < 5 * kStepsPerSecond; ++i) {
        run.Steps(1, {0.0f, 1.0f, false});
        // A single downshift clears the flag for good, even if the gear climbs again later, so
        // checking it once after the loop is enough.
        monotonic &= run.Car().Transmission().CurrentGear() >= lastGear;
        lastGear = run.Car().Transmission().CurrentGear();
    }
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(lastGear, 3);
    const float rpmAtFullThrottle = run.Car().Engine().Rpm();
    run.Steps(kStepsPerSecond / 2, {});
    EXPECT_LT(run.Car().Engine().Rpm(), rpmAtFullThrottle);
}

TEST(ScriptedDrive, TheHandbrakeMakesTheRearSlide) {
    // Builds a fresh car for each call, so the two runs differ in the handbrake alone. The result
    // is the highest side ratio within one second of full right steering without throttle.
    auto slide = [](bool handbrake) {
        ScriptedRun run("vehicle_starter");
        run.Steps(kStepsPerSecond, {});
        run.Steps(3 * kStepsPerSecond, {0.0f, 1.0f, false});
        float peak = 0.0f;
        for (int i = 0; i < kStepsPerSecond; ++i) {
            run.Steps(1, {1.0f, 0.0f, handbrake});
            peak = std::max(peak, run.Car().Velocity().SideRatio);
        }
        return peak;
    };
    const float gripping = slide(false);
    const float sliding = slide(true);
    EXPECT_GT(sliding, gripping + 0.05f);
    EXPECT_GT(sliding, 0.2f);  // enough for skid marks
}

TEST(ScriptedDrive, BrakingStopsTheCar) {
    ScriptedRun run("vehicle_starter");
    run.Steps(kStepsPerSecond, {});
    run.Steps(3 * kStepsPerSecond, {0.0f, 1.0f, false});
    run.Steps(3 * kStepsPerSecond, {0.0f, -1.0f, false});
    // The bound is one-sided: a car that has begun to roll backwards under three seconds of
    // negative throttle passes as well.
    EXPECT_LT(run.Car().Velocity().Forward, 1.0f);
}

// The car step has no self-righting: upside down, the rays point at the sky, so only
// gravity and damping act and the car rests on its roof until its owner flips it.
TEST(ScriptedDrive, ACarDroppedUpsideDownStaysOnItsRoof) {
    ScriptedRun run("vehicle_starter");
    run.Car().Warp({0.0f, 2.0f, 0.0f}, Quat::AngleAxis(180.0f, Vec3::Forward()), true);
    // Steering and throttle are held the whole time to show that neither moves a car whose wheels
    // have no ground contact.
    run.Steps(4 * kStepsPerSecond, {0.5f, 1.0f, false});
    EXPECT_FALSE(run.Car().IsGrounded());
    EXPECT_LT(run.Car().Pose().Up.y, -0.9f);
    EXPECT_LT(run.Velocity().Length(), 0.1f);
    EXPECT_TRUE(std::isfinite(run.Position().y));
}

TEST(ScriptedDrive, TheSameScriptEndsAtTheSamePose) {
    auto drive = [] {
        ScriptedRun run("vehicle_rocket");
        run.Steps(kStepsPerSecond, {});
        run.Steps(2 * kStepsPerSecond, {0.0f, 1.0f, false});
        run.Steps(kStepsPerSecond, {0.7f, 1.0f, true});
        run.Steps(kStepsPerSecond, {-1.0f, 0.5f, false});
        return std::pair{run.Position(), run.Car().World().Rotation(run.Car().Body())};
    };
    const auto [p1, r1] = drive();
    const auto [p2, r2] = drive();
    // Compares raw bytes, which is stricter than a tolerance or ==: a difference in the last bit,
    // or 0.0 against -0.0, fails. It relies on both types being plain numbers without padding.
    EXPECT_EQ(std::memcmp(&p1, &p2, sizeof p1), 0);
    EXPECT_EQ(std::memcmp(&r1, &r2, sizeof r1), 0);
}

TEST(ScriptedDrive, AZeroSpeedLimitSetInCodeDividesByNothing) {
    ScriptedRun run("vehicle_starter");
    AccelerationConfig broken = run.Car().GetAccelerationConfig();
    broken.MaxSpeed = 0.0f;
    run.Car().SetAccelerationConfig(broken);
    run.Steps(kStepsPerSecond, {0.5f, 1.0f, false});
    EXPECT_TRUE(std::isfinite(run.Position().x));
    // NaN is unequal to everything including itself, so this exact comparison also rejects the
    // result of dividing zero by zero.
    EXPECT_EQ(run.Car().Velocity().Normalized, 0.0f);
}

TEST(ScriptedDrive, AStepOfZeroLengthChangesNothing) {
    ScriptedRun run("vehicle_starter");
    run.Steps(kStepsPerSecond, {0.0f, 1.0f, false});
    const float rpm = run.Car().Engine().Rpm();
    const float steering = run.Car().SteeringAngle();
    run.test.SetInput({1.0f, 1.0f, false});
    // Calls the car's update directly, since FixedStep takes no step length. The input set just
    // before differs from the one driven with, so the exact comparisons below would expose an
    // update that acts on it.
    run.Car().UpdatePhysic(0.0f);
    EXPECT_EQ(run.Car().Engine().Rpm(), rpm);
    EXPECT_EQ(run.Car().SteeringAngle(), steering);
}

TEST(ScriptedDrive, WheelRaysSkipTheCarsOwnCollidersWithoutTouchingLayers) {
    ScriptedRun run("vehicle_starter");
    engine::physics::PhysicsWorld& world = run.Car().World();
    // Put the car's own body on a layer its rays hit, and a panel body under the car.
    const int groundLayer = 0;
    world.SetBodyLayer(run.Car().Body(), groundLayer);
    engine::physics::BodyDesc panelDesc;
    panelDesc.type = engine::physics::BodyType::Kinematic;
    // The plate's top lies at 0.2 + 0.02 = 0.22 above the ground. It covers x from 0.5 to 1.1 and
    // z from 1.0 to 1.6, which puts it under the front-right wheel only.
    panelDesc.position = {0.8f, 0.2f, 1.3f};
    const auto panel = world.CreateBody(panelDesc);
    engine::physics::ColliderDesc plate;
    plate.halfExtents = {0.3f, 0.02f, 0.3f};
    plate.layer = groundLayer;
    world.AddCollider(panel, plate);
    run.Car().AddIgnoredBody(panel);
    run.Steps(2 * kStepsPerSecond, {});
    // With the panel ignored the car must rest at its usual height, as if the plate were not
    // there.
    EXPECT_NEAR(run.Position().y, 0.0f, 0.04f);
    // Shows that skipping the car's own body is done without moving its colliders to another
    // layer, not even for a while that outlasts the step.
    for (const auto collider : world.Colliders(run.Car().Body())) EXPECT_EQ(world.ColliderLayer(collider), groundLayer);
    // Without the exclusion the plate holds the front-right wheel up.
    run.Car().RemoveIgnoredBody(panel);
    run.Steps(kStepsPerSecond, {});
    // Index 1 is the front-right wheel and index 0 the front-left. The wheel standing on the plate
    // has less room, so its spring must be shorter by more than 0.05.
    EXPECT_LT(run.Car().AllWheels()[1].CurrentSpringLength(), run.Car().AllWheels()[0].CurrentSpringLength() - 0.05f);
    EXPECT_LT(run.Car().Pose().Up.x, -0.03f);  // leaning away from the raised right side
}

TEST(ScriptedDrive, WheelViewsFollowTheSpringsAndSkidTrailsFollowTheSlide) {
    ScriptedRun run("vehicle_starter");
    ArcadeVehicleView& view = run.test.Car().View();
    EXPECT_TRUE(view.UseSkidmarks());
    run.Steps(kStepsPerSecond, {});
    // The view is refreshed by a frame, not by a physics step. No step may come between this call
    // and the comparison below, because the current spring length could move on.
    run.test.Frame(1.0f / 60.0f);
    const RaycastWheel& wheel = run.Car().AllWheels()[0];
    const Vec3 expected = wheel.GetWheelLocalPosition(wheel.CurrentSpringLength());
    EXPECT_FLOAT_EQ(view.WheelViews()[0].LocalPosition.y, expected.y);
    EXPECT_FALSE(view.WheelViews()[0].TrailEmitting);
    run.Steps(3 * kStepsPerSecond, {0.0f, 1.0f, false});
    bool emitted = false;
    for (int i = 0; i < kStepsPerSecond; ++i) {
        run.Steps(1, {1.0f, 0.0f, true});
        run.test.Frame(0.02f);
        // A frame follows each step, and one emitting frame is enough, since the slide need not
        // last the whole second.
        emitted |= view.WheelViews()[2].TrailEmitting;
    }
    EXPECT_TRUE(emitted);
    const int generation = view.TrailGeneration();
    // Setting the value it already has must not start new trails. Switching off and on again must,
    // and the two calls together raise the generation by exactly one.
    view.SetUseSkidmarks(true);
    EXPECT_EQ(view.TrailGeneration(), generation);
    view.SetUseSkidmarks(false);
    EXPECT_FALSE(view.WheelViews()[0].HasTrail);
    view.SetUseSkidmarks(true);
    EXPECT_EQ(view.TrailGeneration(), generation + 1);
}

TEST(ScriptedDrive, TheTankGunPitchStaysWithinItsLimits) {
    ScriptedRun run("vehicle_tank");
    auto* tank = dynamic_cast<TankVehicleView*>(&run.test.Car().View());
    ASSERT_NE(tank, nullptr);
    run.Steps(kStepsPerSecond, {});
    for (const Vec3 target : {Vec3{0, 100, 5}, Vec3{0, -100, 5}, Vec3{20, 1, -20}}) {
        // 200 updates of 0.02 give the gun four seconds to reach each target: one high above, one
        // far below and one behind. The first two ask for more pitch than the limits allow.
        for (int i = 0; i < 200; ++i) tank->UpdateGunRotation(target, 0.02f);
        float pitch = tank->GunLocalRotation().EulerAngles().x;
        // Brings an angle reported in the range 0 to 360 back to a signed one, so 350 becomes -10
        // and can be compared with the limits. The extra 0.01 in those limits absorbs float
        // rounding.
        if (pitch > 180.0f) pitch -= 360.0f;
        EXPECT_GE(pitch, -30.01f);
        EXPECT_LE(pitch, 45.01f);
    }
    // Last target is behind and to the right: the turret turned about 135 degrees.
    const Vec3 aim = tank->TurretLocalRotation() * Vec3::Forward();
    EXPECT_NEAR(std::atan2(aim.x, aim.z) * engine::kRadToDeg, 135.0f, 3.0f);
}

}  // namespace
}  // namespace vehicle
