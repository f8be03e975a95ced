/*
 * Passes work between threads in batches: Post appends to posted_ under the mutex, and Drain swaps
 * the batch into running_ and runs it unlocked, so the work itself may call Post without deadlock.
 */
#include "engine/tasks/MainThreadQueue.h"

#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

namespace engine::tasks {

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain() {
    // A nested drain would swap running_ while the outer loop is still iterating over it.
    if (draining_) return 0;
    {
        std::lock_guard lock(mutex_);
        if (posted_.empty()) return 0;
        // running_ was cleared by the previous drain, so posted_ becomes empty here.
        running_.swap(posted_);
    }
    draining_ = true;
    const std::size_t count = running_.size();
    for (std::function<void()>& work : running_) {
        try {
            work();
        } catch (const std::exception& e) {
            spdlog::error("Work posted to the main thread failed: {}", e.what());
        } catch (...) {
            spdlog::error("Work posted to the main thread failed with an unknown exception");
        }
    }
    running_.clear();
    draining_ = false;
    return count;
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return posted_.size();
}

}  // namespace engine::tasks
