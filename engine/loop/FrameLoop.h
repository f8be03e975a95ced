#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/loop/Clock.h"
#include "engine/loop/FixedStepPlan.h"
#include "engine/loop/FramePhase.h"

namespace engine {

// Drives one frame through its phases (see FramePhase) and advances the Clock. Facilities
// plug in with Add(phase, handler); the returned Connection is held by the owner, so a
// destroyed listener is never called. Handlers of one phase run in the order they were
// added. An exception escaping a handler is logged with the phase name and the frame goes
// on with the next handler. Main thread only.
class FrameLoop {
public:
    explicit FrameLoop(Clock& clock) : clock_(clock) {}
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    [[nodiscard]] Connection Add(FramePhase phase, std::function<void()> handler);

    // Runs one whole frame that lasted `unscaledSeconds` of real (or simulated) time.
    void RunFrame(float unscaledSeconds);

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    Clock& GetClock() { return clock_; }
    const Clock& GetClock() const { return clock_; }
    // Scaled seconds waiting for the next fixed step.
    float Accumulator() const { return accumulator_; }
    // Fixed steps run by the last frame.
    int LastFixedSteps() const { return lastFixedSteps_; }
    std::uint64_t FramesRun() const { return framesRun_; }

private:
    void Run(FramePhase phase);

    Clock& clock_;
    std::array<Event<>, kFramePhaseCount> phases_;
    float accumulator_ = 0.0f;
    int lastFixedSteps_ = 0;
    std::uint64_t framesRun_ = 0;
    bool quitRequested_ = false;
};

}  // namespace engine
