/*
 * Derives a target rpm from gear, pedal and gear progress, then moves the current rpm towards it
 * at a limited rate. Once both reach MaxStableRpm, a flutter replaces that movement until the
 * target drops.
 */
#include "vehicle/car/ArcadeEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace vehicle {

float ArcadeEngine::TargetRpm(int currentGear, float gearProgress, float throttle, bool isGrounded) const {
    const float pedal = std::min(std::fabs(throttle), 1.0f);
    const float span = config_.MaxRpm - config_.MinRpm;
    if (!isGrounded) return config_.MinRpm + span * pedal;
    const float f = currentGear >= 1 ? 1.0f - 1.0f / static_cast<float>(currentGear) : 0.0f;
    // Higher gears rest higher, and the pedal raises the load from a fifth of f to f. Gear 2 has f
    // = 0.5, so load runs from 0.1 to 0.5.
    const float load = f * 0.2f + (f - f * 0.2f) * pedal;
    const float base = config_.MinRpm + span * engine::Clamp01(load);
    return base + (config_.MaxRpm - base) * engine::Clamp01(gearProgress);
}

void ArcadeEngine::Update(int currentGear, float gearProgress, float throttle, bool isGrounded, float deltaTime) {
    const float target = TargetRpm(currentGear, gearProgress, throttle, isGrounded);
    if (rpm_ >= config_.MaxStableRpm && target >= config_.MaxStableRpm) {
        const float phase = jitterTimer_ + config_.JitterInertia * deltaTime;
        const float wrapped = engine::Repeat(phase, 2.0f);
        // Triangle wave: phase 0.5 gives 0.5, 1 gives the peak 1, and 2 is back at 0.
        const float p = 1.0f - std::fabs(wrapped - 1.0f);
        rpm_ = config_.MaxStableRpm + (config_.MaxRpm - config_.MaxStableRpm) * p;
        jitterTimer_ = phase;
        return;
    }
    const float rate = target > rpm_ ? config_.Inertia : config_.Gravity;
    rpm_ = engine::MoveTowards(rpm_, target, rate * deltaTime);
    jitterTimer_ = 0.0f;
}

}  // namespace vehicle
