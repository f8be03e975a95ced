#pragma once

#include "engine/loop/Clock.h"

namespace engine {

// How many fixed steps one frame runs and what is left over for the next frame.
struct FixedStepPlan {
    int steps = 0;
    float accumulator = 0.0f;
};

// Steps beyond this in one frame are dropped, so a slow machine slows the game down instead
// of spiralling into ever longer frames.
inline constexpr int kMaxFixedStepsPerFrame = 8;

// Adds `scaledDelta` seconds to `accumulator` and takes as many whole `fixedDelta` steps as
// it holds, at most `maxSteps`. When the cap is hit, the whole steps over it are dropped and
// only the fraction of a step is kept. A tiny tolerance absorbs float rounding, so 1/60 s
// frames give exactly 5 steps every 6 frames. Negative or non-finite input counts as 0.
FixedStepPlan PlanFixedSteps(float accumulator, float scaledDelta, float fixedDelta = Clock::kFixedDeltaTime,
                             int maxSteps = kMaxFixedStepsPerFrame);

}  // namespace engine
