/*
 * Splits the time gathered so far into whole fixed steps and a remainder, working in double to
 * limit rounding.
 */
#include "engine/loop/FixedStepPlan.h"

#include <cmath>

namespace engine {

namespace {
// Relative to one fixed step; far below any real frame length.
constexpr float kStepTolerance = 1e-4f;

float Sanitized(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }
}  // namespace

FixedStepPlan PlanFixedSteps(float accumulator, float scaledDelta, float fixedDelta, int maxSteps) {
    FixedStepPlan plan;
    if (!(fixedDelta > 0.0f) || !std::isfinite(fixedDelta)) return plan;
    double total = static_cast<double>(Sanitized(accumulator)) + static_cast<double>(Sanitized(scaledDelta));
    const double step = fixedDelta;
    const double tolerance = step * kStepTolerance;
    const double wholeSteps = std::floor((total + tolerance) / step);
    // Comparing as double keeps a huge count from overflowing the int cast. With 0.25 s, a 0.02 s
    // step and a cap of 8, 12 steps fit, 8 run and 0.01 s stays.
    if (wholeSteps > static_cast<double>(maxSteps)) {
        plan.steps = maxSteps < 0 ? 0 : maxSteps;
        total = std::fmod(total + tolerance, step) - tolerance;
    } else {
        plan.steps = static_cast<int>(wholeSteps);
        total -= wholeSteps * step;
    }
    // A step granted by the tolerance leaves a slightly negative total, stored as 0.
    plan.accumulator = total > 0.0 ? static_cast<float>(total) : 0.0f;
    return plan;
}

}  // namespace engine
