#pragma once

#include <memory>

#include "core/timers/FrameTime.h"
#include "core/timers/TimerModel.h"
#include "engine/loop/Clock.h"

namespace core::timers {

// Ticks every registered timer once per frame, in the frame's Timers phase (the global scope
// connects it). One pass over the timers, allocation-free once the lists have grown.
class TimerController {
public:
    TimerController(std::shared_ptr<TimerModel> model, std::shared_ptr<const engine::Clock> clock)
        : model_(std::move(model)), clock_(std::move(clock)) {}

    // Reads this frame's scaled and unscaled seconds from the clock.
    void Tick();
    // Applies the queues, then ticks each timer. An exception from a handler ends this
    // frame's ticking for the timers after it and reaches the caller.
    void Tick(const FrameTime& frame);

private:
    std::shared_ptr<TimerModel> model_;
    std::shared_ptr<const engine::Clock> clock_;
};

}  // namespace core::timers
