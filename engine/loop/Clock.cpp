/*
 * Keeps scaled, unscaled and fixed-step time as separate running sums. BeginFrame advances the
 * first two once a frame, and each BeginFixedStep and EndFixedStep pair adds one fixed delta to
 * the third.
 */
#include "engine/loop/Clock.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

namespace engine {

Clock::Clock(std::shared_ptr<IWallClock> wall) : wall_(std::move(wall)) {}

void Clock::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        spdlog::error("Time scale {} refused: it must be a finite value of 0 or more", scale);
        return;
    }
    timeScale_ = scale;
}

float Clock::BeginFrame(float unscaledSeconds) {
    if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
    ++frameCount_;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    return deltaTime_;
}

void Clock::BeginFixedStep() { inFixedStep_ = true; }

void Clock::EndFixedStep() {
    // Time moves after the step's handlers, so the first step reads fixed time 0.
    fixedTime_ += kFixedDeltaTime;
    inFixedStep_ = false;
}

}  // namespace engine
