#include <gtest/gtest.h>

#include "gameplay/bots/UnstuckManoeuvre.h"

namespace gameplay::bots {
namespace {

constexpr float kFrame = 0.02f;

struct Stuck {
    // Frames until a manoeuvre starts (-1: none within `limit`), then its length in frames.
    int FramesUntilStart(float distance, float speed, int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            last = manoeuvre.Update(distance, speed, kFrame, config, limits, random);
            if (last.Active) return frame;
        }
        return -1;
    }
    int FramesActive(float distance, float speed) {
        int frames = 1;  // the starting frame
        while (manoeuvre.Update(distance, speed, kFrame, config, limits, random).Active) ++frames;
        return frames;
    }
    BotLogicConfig config;
    steering::InputLimits limits;
    core::utilities::RandomSource random{7};
    UnstuckManoeuvre manoeuvre;
    UnstuckManoeuvre::Output last;
};

TEST(UnstuckManoeuvre, StandingFarFromTheGoalReversesWithAFixedSteerThenDrivesOn) {
    Stuck run;
    const int start = run.FramesUntilStart(10.0f, 0.5f);
    EXPECT_EQ(start, 101);  // blocked for more than 2 s of 0.02 s frames
    EXPECT_EQ(run.last.Throttle, -1.0f);
    EXPECT_GE(run.last.Steer, -1.0f);
    EXPECT_LE(run.last.Steer, 1.0f);
    const float steer = run.last.Steer;
    const UnstuckManoeuvre::Output next = run.manoeuvre.Update(10.0f, 3.0f, kFrame, run.config, run.limits, run.random);
    EXPECT_EQ(next.Steer, steer);  // the manoeuvre runs on whatever the speed
    EXPECT_TRUE(next.Active);
    // About 1 s in all, counted past UnstuckingTime and reported on its last frame too.
    EXPECT_EQ(run.FramesActive(10.0f, 0.5f) + 1, 51);
    EXPECT_FALSE(run.manoeuvre.IsUnstucking());
    // Still stuck afterwards: the first free frame starts another full wait.
    EXPECT_FLOAT_EQ(run.manoeuvre.BlockedTime(), kFrame);
    EXPECT_EQ(run.FramesUntilStart(10.0f, 0.5f), 100);
}

struct NeverCase {
    float distance;
    float speed;
};

class NeverStuck : public ::testing::TestWithParam<NeverCase> {};

TEST_P(NeverStuck, NearTheGoalOrMoving) {
    Stuck run;
    EXPECT_EQ(run.FramesUntilStart(GetParam().distance, GetParam().speed), -1);
}

INSTANTIATE_TEST_SUITE_P(Defaults, NeverStuck,
                         ::testing::Values(NeverCase{3.0f, 0.0f}, NeverCase{2.0f, 0.0f}, NeverCase{10.0f, 1.0f},
                                           NeverCase{10.0f, 5.0f}));

// The speed setting counts squared: 2 means standing below 4 m/s.
TEST(UnstuckManoeuvre, TheSpeedSettingIsSquared) {
    Stuck run;
    run.config.UnstuckingSpeed = 2.0f;
    EXPECT_GT(run.FramesUntilStart(10.0f, 3.5f), 0);
    Stuck half;
    half.config.UnstuckingSpeed = 0.5f;
    EXPECT_EQ(half.FramesUntilStart(10.0f, 0.3f), -1);  // 0.3 m/s is above 0.25
}

TEST(UnstuckManoeuvre, MovingAgainResetsTheWait) {
    Stuck run;
    EXPECT_EQ(run.FramesUntilStart(10.0f, 0.0f, 80), -1);
    run.manoeuvre.Update(10.0f, 2.0f, kFrame, run.config, run.limits, run.random);
    EXPECT_EQ(run.manoeuvre.BlockedTime(), 0.0f);
    EXPECT_EQ(run.FramesUntilStart(10.0f, 0.0f), 101);
}

}  // namespace
}  // namespace gameplay::bots
