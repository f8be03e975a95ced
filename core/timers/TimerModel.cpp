/*
 * Each added timer gets a callback bound to this model, which is how its disposal reaches the
 * removal queue. ApplyQueues later folds both queues into the live list.
 */
#include "core/timers/TimerModel.h"

#include <algorithm>
#include <utility>

namespace core::timers {

TimerModel::~TimerModel() {
    for (const std::shared_ptr<Timer>& timer : timers_) timer->disposedListener_ = nullptr;
    for (const std::shared_ptr<Timer>& timer : timersToAdd_) timer->disposedListener_ = nullptr;
}

void TimerModel::AddTimer(std::shared_ptr<Timer> timer) {
    if (!timer) return;
    timer->disposedListener_ = [this](Timer& disposed) { OnTimerDisposed(disposed); };
    timersToAdd_.push_back(std::move(timer));
}

void TimerModel::OnTimerDisposed(Timer& timer) {
    timersToRemove_.push_back(&timer);
}

void TimerModel::ApplyQueues() {
    if (timersToAdd_.empty() && timersToRemove_.empty()) return;
    for (std::shared_ptr<Timer>& timer : timersToAdd_) timers_.push_back(std::move(timer));
    timersToAdd_.clear();
    if (timersToRemove_.empty()) return;
    // Sorted so that the erase below can look up each timer by binary search. A timer queued twice
    // makes no difference, as only the presence of its address counts.
    std::sort(timersToRemove_.begin(), timersToRemove_.end());
    std::erase_if(timers_, [this](const std::shared_ptr<Timer>& timer) {
        return std::binary_search(timersToRemove_.begin(), timersToRemove_.end(), timer.get());
    });
    timersToRemove_.clear();
}

}  // namespace core::timers
