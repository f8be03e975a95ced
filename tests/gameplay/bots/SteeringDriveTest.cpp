/*
 * Drives simulated cars with the straight-line and the nav-mesh steering and checks the motion
 * that comes out, not single formulas. The steering tests build a BotDrive from a level, let the
 * car settle for kSecond frames without a target, then set one and step frames until a condition
 * holds or a frame limit ends the wait. Path steering needs a mesh baked from the same level, so
 * the mesh is made before it. The flip test sets no target and only waits for the car to right
 * itself.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/bots/BotConfigLoader.h"
#include "gameplay/bots/LineSteering.h"
#include "gameplay/bots/PathSteering.h"
#include "tests/gameplay/bots/BotDrive.h"

namespace gameplay::bots::testing {
namespace {

using engine::Quat;
using engine::Vec3;

// Frames counted as one second. The loops and limits below are multiples of it, so 30 * kSecond is
// 1500 frames.
constexpr int kSecond = 50;

vehicle::DriveTestLevel Ground() {
    vehicle::DriveTestLevel level;
    // Cleared before the ground is added, so that no box a default level may hold stands in a
    // car's way.
    level.Boxes.clear();
    level.AddGround(60.0f);
    return level;
}

// A wall 12 m wide and 2 m high across the way, 15 m ahead of the start.
vehicle::DriveTestLevel GroundWithWall() {
    vehicle::DriveTestLevel level = Ground();
    vehicle::LevelBox wall;
    wall.Name = "Wall";
    // Half sizes about the centre: x runs from -6 to 6, y from 0 to 2 and z from 14.5 to 15.5. The
    // wall thus stands on y = 0 with its near face at z = 14.5, which the stuck test relies on.
    wall.HalfExtents = {6.0f, 1.0f, 0.5f};
    wall.Position = {0.0f, 1.0f, 15.0f};
    wall.Layer = 0;
    level.Boxes.push_back(wall);
    return level;
}

// Counts ReachedTarget events. The handler captures this, so an instance has to stay where it was
// made; count is declared before connection and so is already 0 when the handler is connected.
struct Arrivals {
    explicit Arrivals(BotSteering& steering) : connection(steering.ReachedTarget.Connect([this] { ++count; })) {}
    int count = 0;
    engine::Connection connection;
};

class EveryKind : public ::testing::TestWithParam<bool> {};  // false: line, true: path

TEST_P(EveryKind, ABotDrivesThroughASeriesOfTargetsArrivingOnceAtEach) {
    BotDrive drive(Ground());
    // Baked in the line case too: both steerings are built each time and the parameter only picks
    // the one that drives.
    const engine::nav::NavMesh mesh = drive.BakeLevel();
    BotLogicConfig config;
    core::utilities::RandomSource random(11);
    LineSteering line(config, random);
    PathSteering path(config, random, mesh);
    // The cast gives both branches the common base type, which the two sibling classes would not
    // find by themselves. The result is a reference, so nothing is copied.
    BotSteering& steering = GetParam() ? static_cast<BotSteering&>(path) : line;
    Arrivals arrivals(steering);

    for (int i = 0; i < kSecond; ++i) drive.Frame(steering);  // settle; no target: stands still
    EXPECT_EQ(drive.Input().Throttle, 0.0f);
    EXPECT_LT(drive.Car().Velocity().Total, 0.1f);

    const std::vector<Vec3> targets{{0, 0, 30}, {25, 0, 35}, {20, 0, 0}, {-15, 0, -10}};  // the last one behind
    for (std::size_t t = 0; t < targets.size(); ++t) {
        steering.SetTargetPosition(targets[t]);
        // The count passes t only on the arrival at target t: for t = 2 the wait ends at the third
        // event. A doubled arrival would end the next wait too early and fail the distance check.
        const int frames = drive.FramesUntil(steering, [&] { return arrivals.count > static_cast<int>(t); }, 30 * kSecond);
        ASSERT_GT(frames, 0) << "target " << t << " not reached; car at " << drive.Position().x << ", "
                             << drive.Position().z;
        EXPECT_LT(Distance(drive.Position(), targets[t]), config.DistanceTolerance + 0.5f) << t;
        EXPECT_TRUE(steering.WaitingForTarget());
    }
    // Arrived and waiting: no second arrival, the bot stops and stays.
    for (int i = 0; i < 3 * kSecond; ++i) drive.Frame(steering);
    EXPECT_EQ(arrivals.count, static_cast<int>(targets.size()));
    EXPECT_EQ(drive.Input().Steer, 0.0f);
    EXPECT_EQ(drive.Input().Throttle, 0.0f);  // arrival lets go of the throttle (it does not brake)
    EXPECT_EQ(drive.Flips(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Path" : "Line"; });

TEST(SteeringDrive, ALineBotReversesToATargetJustBehindIt) {
    BotDrive drive(Ground());
    BotLogicConfig config;
    core::utilities::RandomSource random(1);
    LineSteering line(config, random);
    for (int i = 0; i < kSecond; ++i) drive.Frame(line);
    // The car starts facing +z, so this point lies about 174 degrees off its heading, well past
    // the angle where a line bot chooses reverse.
    line.SetTargetPosition({1.0f, 0.0f, -10.0f});
    bool wentBackwards = false;
    for (int i = 0; i < kSecond; ++i) {
        drive.Frame(line);
        // Latched with |=, so one frame faster than 1 m/s backwards is enough, whatever the speed
        // is when the loop ends.
        wentBackwards |= drive.Car().Velocity().Forward < -1.0f;
    }
    EXPECT_TRUE(wentBackwards);
    EXPECT_LT(drive.Position().z, -2.0f);
}

TEST(SteeringDrive, AThrottleLimitSlowsAPathBotButNotALineBotAtFullThrottle) {
    BotLogicConfig config;
    config.MaxAccelerationInput = 0.5f;
    core::utilities::RandomSource random(1);
    // Returns the highest throttle in the second after the target is set. Each call builds a fresh
    // level and car, so the first run cannot affect the second car's start.
    auto topInput = [&](bool usePath) {
        BotDrive drive(Ground());
        const engine::nav::NavMesh mesh = drive.BakeLevel();
        LineSteering line(config, random);
        PathSteering path(config, random, mesh);
        BotSteering& steering = usePath ? static_cast<BotSteering&>(path) : line;
        for (int i = 0; i < kSecond; ++i) drive.Frame(steering);
        // Around a far corner: the path bot's first legs are intermediate corners.
        steering.SetTargetPosition({0.0f, 0.0f, 55.0f});
        float top = 0.0f;
        for (int i = 0; i < kSecond; ++i) {
            drive.Frame(steering);
            top = std::max(top, drive.Input().Throttle);
        }
        return top;
    };
    // The line bot's full throttle is not cut by the limit, hence exactly 1. The path bot has to
    // stay at or below 0.5 in all 50 frames.
    EXPECT_EQ(topInput(false), 1.0f);
    EXPECT_LE(topInput(true), 0.5f);
}

// The line bot drives into the wall, stands, backs out with a random steer and drives on;
// the path bot goes round the wall's end and arrives.
TEST(SteeringDrive, ALineBotStuckAtAWallBacksOutAndDrivesOnAPathBotGoesRound) {
    BotLogicConfig config;
    core::utilities::RandomSource random(5);
    {
        BotDrive drive(GroundWithWall());
        LineSteering line(config, random);
        for (int i = 0; i < kSecond; ++i) drive.Frame(line);
        line.SetTargetPosition({0.0f, 0.0f, 30.0f});
        // The limit has to cover the drive to the wall as well as the blocked time that passes
        // before the manoeuvre starts.
        const int stuck = drive.FramesUntil(line, [&] { return line.IsUnstucking(); }, 15 * kSecond);
        ASSERT_GT(stuck, 0);
        const float atWall = drive.Position().z;
        // Past 10 shows that the car really drove there, below 14.5 that it stopped in front of
        // the wall's near face.
        EXPECT_GT(atWall, 10.0f);
        EXPECT_LT(atWall, 14.5f);
        drive.FramesUntil(line, [&] { return !line.IsUnstucking(); }, 2 * kSecond);
        EXPECT_LT(drive.Position().z, atWall - 0.5f);  // backed out
        EXPECT_EQ(drive.MinThrottle(), -1.0f);
        float movedOn = 0.0f;
        for (int i = 0; i < kSecond; ++i) {
            drive.Frame(line);
            // Keeps the peak, because the car may still be rolling backwards when the manoeuvre
            // ends and needs part of this second to gain forward speed.
            movedOn = std::max(movedOn, drive.Car().Velocity().Forward);
        }
        EXPECT_GT(movedOn, 1.0f);  // driving forwards again
    }
    {
        BotDrive drive(GroundWithWall());
        const engine::nav::NavMesh mesh = drive.BakeLevel();
        PathSteering path(config, random, mesh);
        Arrivals arrivals(path);
        for (int i = 0; i < kSecond; ++i) drive.Frame(path);
        path.SetTargetPosition({0.0f, 0.0f, 30.0f});
        std::size_t mostCorners = 0;
        const int frames = drive.FramesUntil(
            path,
            [&] {
                // Sampled inside the condition, so the path is seen while the car drives. Read
                // only after the arrival, it could already have lost its corners.
                mostCorners = std::max(mostCorners, path.Path().corners.size());
                return arrivals.count == 1;
            },
            30 * kSecond);
        EXPECT_GT(frames, 0) << drive.Position().x << ", " << drive.Position().z;
        EXPECT_GT(mostCorners, 2u);  // round the wall's end
        EXPECT_FALSE(path.IsUnstucking());
    }
}

// With the flip settings of our cars: every car lying on either side or on its roof is
// upright again within a few kicks.
class FlipData : public ::testing::TestWithParam<const char*> {};

TEST_P(FlipData, ACarOnItsSideOrRoofRightsItselfWithTheFlipKick) {
    std::vector<std::string> problems;
    const FlipOverConfig flip =
        BotConfigLoader(std::string(CP_ASSETS_DIR) + "/config").ReadFlipOverConfig("flip_default", "flip", problems);
    // Stops before any car is driven if the settings gave problems, as the result would then say
    // nothing about the configured kick.
    ASSERT_TRUE(problems.empty());
    for (const float roll : {90.0f, -90.0f, 180.0f, 120.0f}) {
        BotDrive drive(Ground(), GetParam());
        drive.SetFlipConfig(flip);
        BotLogicConfig config;
        core::utilities::RandomSource random(1);
        LineSteering line(config, random);
        drive.Car().Warp({0.0f, 1.0f, 0.0f}, Quat::AngleAxis(roll, Vec3::Forward()), true);
        // One flip has to have happened, and the car must be on the ground, upright and nearly
        // still in the same frame. This rules out a car that only passes through upright while
        // rolling or in the air. An up.y of 0.95 is a tilt of about 18 degrees.
        const int frames =
            drive.FramesUntil(line, [&] { return drive.Flips() > 0 && drive.Car().IsGrounded() &&
                                                 drive.Car().Pose().Up.y > 0.95f && drive.Car().Velocity().Total < 0.5f; },
                              20 * kSecond);
        EXPECT_GT(frames, 0) << roll << ": up.y " << drive.Car().Pose().Up.y << " flips " << drive.Flips();
    }
}

// Each name goes to BotDrive and runs through all four rolls, which makes 24 drives.
INSTANTIATE_TEST_SUITE_P(Cars, FlipData,
                         ::testing::Values("vehicle_starter", "vehicle_runner", "vehicle_brute", "vehicle_rocket",
                                           "vehicle_tank", "vehicle_buggy"));

}  // namespace
}  // namespace gameplay::bots::testing
