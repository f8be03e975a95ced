/*
 * Checks how PlanFixedSteps divides frame time into fixed steps of 0.02 s. It takes the leftover
 * from the last frame and the new delta, and returns a step count with a new leftover, which the
 * caller must pass back in on the next frame.
 */
#include "engine/loop/FixedStepPlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/loop/Clock.h"

namespace engine {
namespace {

struct StepCase {
    float frameSeconds;
    float timeScale;
    int frames;
    int expectedSteps;
};

class FixedStepsOverFrames : public ::testing::TestWithParam<StepCase> {};

// The leftover must stay at or above zero and below one step after each frame, otherwise a due
// step would be held back.
TEST_P(FixedStepsOverFrames, TotalStepsMatchScaledTime) {
    const StepCase c = GetParam();
    Clock clock;
    clock.SetTimeScale(c.timeScale);
    float accumulator = 0.0f;
    int steps = 0;
    for (int i = 0; i < c.frames; ++i) {
        const FixedStepPlan plan = PlanFixedSteps(accumulator, clock.BeginFrame(c.frameSeconds));
        EXPECT_LE(plan.steps, kMaxFixedStepsPerFrame);
        EXPECT_GE(plan.accumulator, 0.0f);
        EXPECT_LT(plan.accumulator, Clock::kFixedDeltaTime);
        accumulator = plan.accumulator;
        steps += plan.steps;
    }
    EXPECT_EQ(steps, c.expectedSteps);
}

// Expected steps are frames x length x scale / 0.02: 60 frames of 1/60 s at scale 0.5 make 0.5 s,
// so 25. Lengths such as 1/60 have no exact float form, so these totals also show that rounding
// loses no step.
INSTANTIATE_TEST_SUITE_P(
    FrameLengthsAndTimeScales, FixedStepsOverFrames,
    ::testing::Values(StepCase{1.0f / 60.0f, 1.0f, 60, 50}, StepCase{1.0f / 60.0f, 1.0f, 6, 5},
                      StepCase{1.0f / 30.0f, 1.0f, 30, 50}, StepCase{0.02f, 1.0f, 100, 100},
                      StepCase{1.0f / 144.0f, 1.0f, 144, 50}, StepCase{1.0f / 60.0f, 0.0f, 600, 0},
                      StepCase{1.0f / 60.0f, 0.5f, 60, 25}, StepCase{1.0f / 60.0f, 2.0f, 60, 100},
                      StepCase{0.05f, 2.0f, 10, 50}));

TEST(PlanFixedSteps, CapDropsWholeStepsAndKeepsTheFraction) {
    // 0.1 s at time scale 2 is 10 steps' worth plus a bit; only 8 run.
    const FixedStepPlan plan = PlanFixedSteps(0.0f, 0.205f);
    EXPECT_EQ(plan.steps, kMaxFixedStepsPerFrame);
    EXPECT_NEAR(plan.accumulator, 0.005f, 1e-5f);
}

TEST(PlanFixedSteps, KeepsRemainderForTheNextFrame) {
    // 0.015 + 0.03 = 0.045 s, which is two steps with 0.005 s left.
    const FixedStepPlan plan = PlanFixedSteps(0.015f, 0.03f);
    EXPECT_EQ(plan.steps, 2);
    EXPECT_NEAR(plan.accumulator, 0.005f, 1e-6f);
}

TEST(PlanFixedSteps, BadInputRunsNoSteps) {
    // NaN fails every ordered comparison, so a check for negatives alone would miss it. The
    // leftover must stay 0, or the bad value would spoil later frames.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float delta : {-1.0f, nan, std::numeric_limits<float>::infinity()}) {
        const FixedStepPlan plan = PlanFixedSteps(0.0f, delta);
        EXPECT_EQ(plan.steps, 0) << delta;
        EXPECT_EQ(plan.accumulator, 0.0f) << delta;
    }
}

}  // namespace
}  // namespace engine
