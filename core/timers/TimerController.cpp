#include "core/timers/TimerController.h"

namespace core::timers {

void TimerController::Tick() { Tick(FrameTime{clock_->DeltaTime(), clock_->UnscaledDeltaTime()}); }

void TimerController::Tick(const FrameTime& frame) {
    model_->ApplyQueues();
    const std::vector<std::shared_ptr<Timer>>& timers = model_->Timers();
    // Handlers may create or dispose timers: that only touches the queues, so the list stays put.
    for (std::size_t i = 0; i < timers.size(); ++i) timers[i]->Tick(frame);
}

}  // namespace core::timers
