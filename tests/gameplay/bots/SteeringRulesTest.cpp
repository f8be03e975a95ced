#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "gameplay/bots/SteeringRules.h"

namespace gameplay::bots::steering {
namespace {

using engine::Quat;
using engine::Vec3;

// A car at the origin facing +z; the goal `distance` metres away, `bearing` degrees to
// the right of its heading.
Heading GoalAt(float bearingDegrees, float distance) {
    const Vec3 goal = Quat::AngleAxis(bearingDegrees, Vec3::Up()) * Vec3::Forward() * distance;
    return HeadingTo(Vec3::Zero(), Vec3::Forward(), Vec3::Up(), goal);
}

struct DirectionCase {
    float bearing;
    float lineDirection;
    float pathDirection;
};

class MoveDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(MoveDirection, LineBotsReverseForAGoalBehindPathBotsOnlyPast120Degrees) {
    const DirectionCase c = GetParam();
    const Heading heading = GoalAt(c.bearing, 20.0f);
    EXPECT_EQ(LineMoveDirection(heading), c.lineDirection) << c.bearing;
    EXPECT_EQ(PathMoveDirection(heading), c.pathDirection) << c.bearing;
}

INSTANTIATE_TEST_SUITE_P(Bearings, MoveDirection,
                         ::testing::Values(DirectionCase{0.0f, 1.0f, 1.0f}, DirectionCase{80.0f, 1.0f, 1.0f},
                                           DirectionCase{-100.0f, -1.0f, 1.0f}, DirectionCase{115.0f, -1.0f, 1.0f},
                                           DirectionCase{125.0f, -1.0f, -1.0f}, DirectionCase{180.0f, -1.0f, -1.0f}));

TEST(Steering, SteersTowardsTheGoalAndFlipsWhenReversing) {
    const InputLimits limits;
    EXPECT_NEAR(Steer(GoalAt(15.0f, 20.0f), 1.0f, 30.0f, limits), 0.5f, 1e-4f);  // right is positive
    EXPECT_NEAR(Steer(GoalAt(-15.0f, 20.0f), 1.0f, 30.0f, limits), -0.5f, 1e-4f);
    EXPECT_EQ(Steer(GoalAt(90.0f, 20.0f), 1.0f, 30.0f, limits), 1.0f);  // clamped
    EXPECT_EQ(Steer(GoalAt(170.0f, 20.0f), -1.0f, 30.0f, limits), -1.0f);
}

TEST(Steering, ACarThatCannotSteerGetsZeroNotNaN) {
    const InputLimits limits;
    for (const float limit : {0.0f, -5.0f, std::nanf("")}) {
        EXPECT_EQ(Steer(GoalAt(40.0f, 20.0f), 1.0f, limit, limits), 0.0f) << limit;
    }
    // On top of the goal the flat direction is zero: angle 0, no NaN either.
    const Heading onTop = HeadingTo(Vec3::Zero(), Vec3::Forward(), Vec3::Up(), {0.0f, 3.0f, 0.0f});
    EXPECT_EQ(Steer(onTop, LineMoveDirection(onTop), 30.0f, limits), 0.0f);
}

// The look-ahead of the line bot uses √v, the path bot's last corner v itself.
TEST(Steering, TenMetresAt16MetresPerSecondLineBotStillAcceleratesPathBotBrakes) {
    InputLimits limits;
    limits.MaxGas = 0.5f;
    BotLogicConfig config;
    EXPECT_EQ(LineThrottle(10.0f, 16.0f, 0.75f, 1.0f, limits), 1.0f);  // full throttle ignores MaxGas
    const float path = PathLastCornerThrottle(10.0f, 16.0f, 0.4f, 0.0f, 0.75f, 1.0f, config, limits);
    EXPECT_LT(path, 0.0f);
    EXPECT_NEAR(path, std::clamp((10.0f / 0.75f - 16.0f) / (10.0f / 0.75f), -1.0f, 0.5f), 1e-5f);
    // Within √v × StopDuration the line bot brakes by the same rule.
    EXPECT_NEAR(LineThrottle(2.0f, 16.0f, 0.75f, 1.0f, limits), (2.0f / 0.75f - 4.0f) / (2.0f / 0.75f), 1e-5f);
    // Far from its last corner the path bot's throttle is limited by MaxGas.
    EXPECT_EQ(PathLastCornerThrottle(50.0f, 16.0f, 0.4f, 0.0f, 0.75f, 1.0f, config, limits), 0.5f);
}

struct LimitCase {
    float distance;
    float speed;
    float stopDuration;
    float expected;
};

class BrakingLimits : public ::testing::TestWithParam<LimitCase> {};

// A zero stop duration or distance takes the formula's limit: full braking while moving,
// nothing at rest.
TEST_P(BrakingLimits, NeverNaN) {
    const LimitCase c = GetParam();
    const InputLimits limits;
    const BotLogicConfig config;
    const float line = LineThrottle(c.distance, c.speed, c.stopDuration, 1.0f, limits);
    const float path = PathLastCornerThrottle(c.distance, c.speed, 0.0f, 0.0f, c.stopDuration, 1.0f, config, limits);
    EXPECT_EQ(line, c.expected);
    EXPECT_EQ(path, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Zeroes, BrakingLimits,
                         ::testing::Values(LimitCase{0.0f, 4.0f, 0.75f, -1.0f}, LimitCase{0.0f, 0.0f, 0.75f, 0.0f},
                                           LimitCase{0.0f, 4.0f, 0.0f, -1.0f}, LimitCase{0.0f, 0.0f, 0.0f, 0.0f},
                                           LimitCase{5.0f, 4.0f, 0.0f, 1.0f}));

TEST(Steering, TurnSlowDownEasesTowardsZeroNeverPastIt) {
    BotLogicConfig config;
    EXPECT_EQ(TurnSlowDown(1.0f, 1.0f, 0.9f, config), 1.0f);  // multiplier 0 by default
    config.TurnSlowDownMultiplier = 1.0f;
    EXPECT_NEAR(TurnSlowDown(1.0f, 1.0f, 0.8f, config), 0.2f, 1e-6f);
    EXPECT_NEAR(TurnSlowDown(-1.0f, 0.5f, 0.8f, config), -0.6f, 1e-6f);
    EXPECT_EQ(TurnSlowDown(1.0f, 1.0f, 0.2f, config), 1.0f);  // below the speed threshold
    config.TurnSlowDownMultiplier = 10.0f;
    EXPECT_EQ(TurnSlowDown(0.7f, 1.0f, 1.0f, config), 0.0f);
    EXPECT_EQ(TurnSlowDown(-0.7f, 1.0f, 1.0f, config), 0.0f);
}

}  // namespace
}  // namespace gameplay::bots::steering
