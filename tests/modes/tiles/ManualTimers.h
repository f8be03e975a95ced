#pragma once

#include <memory>

#include "core/timers/TimerFactory.h"
#include "core/timers/TimerModel.h"

namespace modes::testing {

// The game's timers without the frame loop: a test advances them by hand.
struct ManualTimers {
    std::shared_ptr<core::timers::TimerModel> model = std::make_shared<core::timers::TimerModel>();
    core::timers::TimerFactory factory{model};

    void Advance(float seconds) {
        model->ApplyQueues();
        core::timers::FrameTime frame;
        frame.scaledSeconds = seconds;
        frame.unscaledSeconds = seconds;
        // Copied: a finish handler may create or dispose timers.
        const auto timers = model->Timers();
        for (const auto& timer : timers) timer->Tick(frame);
    }
};

}  // namespace modes::testing
