/*
 * Runs a frame as a fixed sequence of phases, each an event whose handlers Add has wrapped in a
 * catch block. RunFrame advances the clock first, then runs the early phases, the planned fixed
 * steps and the once-per-frame phases.
 */
#include "engine/loop/FrameLoop.h"

#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

namespace engine {

Connection FrameLoop::Add(FramePhase phase, std::function<void()> handler) {
    const char* phaseName = FramePhaseName(phase);
    // The catch sits inside each connected handler, so an exception never reaches Invoke and
    // cannot cut off the handlers after it.
    return phases_[static_cast<std::size_t>(phase)].Connect([phaseName, handler = std::move(handler)] {
        try {
            handler();
        } catch (const std::exception& e) {
            spdlog::error("Frame phase {}: a handler failed: {}", phaseName, e.what());
        } catch (...) {
            spdlog::error("Frame phase {}: a handler failed with an unknown exception", phaseName);
        }
    });
}

void FrameLoop::Run(FramePhase phase) { phases_[static_cast<std::size_t>(phase)].Invoke(); }

void FrameLoop::RunFrame(float unscaledSeconds) {
    const float scaledDelta = clock_.BeginFrame(unscaledSeconds);
    Run(FramePhase::PollInput);
    Run(FramePhase::SceneLoad);
    Run(FramePhase::Timers);

    // The scaled delta was taken before the early phases, so a time scale set by a Timers handler
    // counts from the next frame. A first frame of 1/60 s plans no step and carries about 0.0167 s
    // over.
    const FixedStepPlan plan = PlanFixedSteps(accumulator_, scaledDelta);
    accumulator_ = plan.accumulator;
    lastFixedSteps_ = plan.steps;
    for (int i = 0; i < plan.steps; ++i) {
        clock_.BeginFixedStep();
        Run(FramePhase::FixedTick);
        Run(FramePhase::ForceFlush);
        Run(FramePhase::PhysicsStep);
        Run(FramePhase::ContactDispatch);
        Run(FramePhase::PostFixedTick);
        clock_.EndFixedStep();
    }

    Run(FramePhase::Tick);
    Run(FramePhase::PostTick);
    Run(FramePhase::Tasks);
    Run(FramePhase::LateTick);
    Run(FramePhase::PostLateTick);
    Run(FramePhase::Cleanup);
    Run(FramePhase::Tweens);
    Run(FramePhase::Render);
    ++framesRun_;
}

}  // namespace engine
