#pragma once

#include <memory>
#include <vector>

#include "core/timers/Timer.h"

namespace core::timers {

// The registered timers and the two queues that keep the ticked set unchanged while it is
// walked. New timers wait in TimersToAdd and disposed ones in TimersToRemove until
// ApplyQueues at the start of the next tick: adds first, then removals, so a timer made
// and disposed within one frame is never ticked. Main thread only.
class TimerModel {
public:
    TimerModel() = default;
    TimerModel(const TimerModel&) = delete;
    TimerModel& operator=(const TimerModel&) = delete;
    // Stops listening to every timer, so timers that outlive the model can still be disposed.
    ~TimerModel();

    // Queues for adding and listens to the timer's disposal.
    void AddTimer(std::shared_ptr<Timer> timer);
    // Skipped when both queues are empty.
    void ApplyQueues();

    const std::vector<std::shared_ptr<Timer>>& Timers() const { return timers_; }
    const std::vector<std::shared_ptr<Timer>>& TimersToAdd() const { return timersToAdd_; }
    const std::vector<const Timer*>& TimersToRemove() const { return timersToRemove_; }

private:
    void OnTimerDisposed(Timer& timer);

    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Timer>> timersToAdd_;
    // Identity only: a queued timer is still held by one of the two lists above.
    std::vector<const Timer*> timersToRemove_;
};

}  // namespace core::timers
