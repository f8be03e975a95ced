#pragma once

#include <cstdint>
#include <memory>

#include "engine/loop/WallClock.h"

namespace engine {

// The one source of game time for a run: scaled, unscaled and fixed-step clocks, the time
// scale, and the wall clock. The frame loop advances it; everything else only reads it,
// except the time scale, which game code sets.
class Clock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // Frame deltas are never clamped: a frame that spans a suspend (2.5 s, say) reaches the
    // timers whole, so cooldowns stay true to the clock. The fixed-step planner caps how many
    // physics steps such a frame may run.

    explicit Clock(std::shared_ptr<IWallClock> wall = std::make_shared<SystemWallClock>());

    // Seconds of the current frame, scaled by the time scale. Inside a fixed step it is the
    // fixed delta, so code that runs in both reads the right one.
    float DeltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float UnscaledDeltaTime() const { return inFixedStep_ ? kFixedDeltaTime : unscaledDeltaTime_; }
    float FixedDeltaTime() const { return kFixedDeltaTime; }
    // Seconds since the run started.
    double Time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double UnscaledTime() const { return unscaledTime_; }
    // Scaled seconds since the run started at the start of this frame, also inside a fixed step.
    double FrameTime() const { return time_; }
    double FixedTime() const { return fixedTime_; }
    std::uint64_t FrameCount() const { return frameCount_; }
    bool InFixedStep() const { return inFixedStep_; }

    float TimeScale() const { return timeScale_; }
    // Negative or non-finite scales are refused (left unchanged).
    void SetTimeScale(float scale);

    const IWallClock& Wall() const { return *wall_; }
    std::shared_ptr<IWallClock> WallPtr() const { return wall_; }
    void SetWall(std::shared_ptr<IWallClock> wall) { wall_ = std::move(wall); }

    // Driven by the frame loop.
    // Starts a frame that lasted `unscaledSeconds` of real (or simulated) time and returns
    // the scaled seconds added to the fixed-step accumulator.
    float BeginFrame(float unscaledSeconds);
    void BeginFixedStep();
    void EndFixedStep();

private:
    std::shared_ptr<IWallClock> wall_;
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
