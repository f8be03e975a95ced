/*
 * Checks the rule that decides when an overturned car is put back on its wheels, and the pose it
 * is given. Tick is fed one frame at a time with the elapsed time, the speed and the rotation; it
 * accumulates time while the car is tilted and slow, and returns true once that time passes the
 * limit. RightedPose is separate and computes the new position and rotation from the old ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/car/FlipOverCheck.h"

namespace gameplay::car {
namespace {

struct FlipCase {
    const char* name;
    float rollDegrees;
    float speed;
    float seconds;  // of frames of 0.1 s
    bool righted;
};

class FlipRule : public testing::TestWithParam<FlipCase> {};

// Unscaled frames: the caller passes real time, so a stopped game clock still counts.
TEST_P(FlipRule, RightsOnlyAfterLyingTiltedAndSlowPastTheLimit) {
    FlipOverCheck check{bots::FlipOverConfig{}};
    const engine::Quat rotation = engine::Quat::AngleAxis(GetParam().rollDegrees, engine::Vec3::Forward());
    bool righted = false;
    // Rounding matters because a quotient such as 3.3 / 0.1 may come out just under 33, and plain
    // truncation would then drop a frame.
    const int frames = static_cast<int>(std::lround(GetParam().seconds / 0.1f));
    for (int i = 0; i < frames && !righted; ++i) righted = check.Tick(0.1f, GetParam().speed, rotation);
    EXPECT_EQ(righted, GetParam().righted);
}

// Tilt and speed limits are strict: exactly 75 degrees or exactly a speed of 10 never starts the
// timer. Three seconds of frames are not enough either, while 3.3 are.
INSTANTIATE_TEST_SUITE_P(Cases, FlipRule,
                         testing::Values(FlipCase{"UpsideDownAtRestPastThreeSeconds", 180.0f, 0.0f, 3.3f, true},
                                         FlipCase{"UpsideDownAtRestForThreeSeconds", 180.0f, 0.0f, 3.0f, false},
                                         FlipCase{"ExactlyAtTheAngleNeverStarts", 75.0f, 0.0f, 10.0f, false},
                                         FlipCase{"ExactlyAtTheSpeedNeverStarts", 180.0f, 10.0f, 10.0f, false},
                                         FlipCase{"OnItsSideAndCrawling", 90.0f, 2.0f, 3.5f, true},
                                         FlipCase{"UprightNever", 0.0f, 0.0f, 10.0f, false}),
                         [](const auto& info) { return info.param.name; });

TEST(FlipOverCheck, ACarThatRightsItselfStartsFromZeroAgain) {
    FlipOverCheck check{bots::FlipOverConfig{}};
    const engine::Quat flipped = engine::Quat::AngleAxis(180.0f, engine::Vec3::Forward());
    // 25 frames add up to 2.5 seconds, close to the limit but short of it. One upright frame then
    // has to discard all of it, so separate short tumbles never add up.
    for (int i = 0; i < 25; ++i) check.Tick(0.1f, 0.0f, flipped);
    EXPECT_GT(check.TurnOverTime(), 2.0f);
    check.Tick(0.1f, 0.0f, engine::Quat::Identity());
    EXPECT_FLOAT_EQ(check.TurnOverTime(), 0.0f);
}

TEST(FlipOverCheck, RightedPoseIsLiftedWithNoRoll) {
    engine::Vec3 position;
    engine::Quat rotation;
    const engine::Quat lying = engine::Quat::Euler(10.0f, 40.0f, 170.0f);
    FlipOverCheck::RightedPose({1.0f, 2.0f, 3.0f}, lying, position, rotation);
    // The height rises from 2 to 3.5, a lift of 1.5, while x is unchanged.
    EXPECT_FLOAT_EQ(position.y, 3.5f);
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    const engine::Vec3 euler = rotation.EulerAngles();
    // Folds a roll reported as 360 back to 0, as both mean no roll.
    EXPECT_NEAR(std::fmod(euler.z + 360.0f, 360.0f), 0.0f, 1e-3f);
    // The heading is compared with the yaw read back from the lying pose, so both values pass
    // through the same conversion from quaternion to angles.
    const engine::Vec3 before = lying.EulerAngles();
    EXPECT_NEAR(euler.y, before.y, 1e-3f);
}

}  // namespace
}  // namespace gameplay::car
