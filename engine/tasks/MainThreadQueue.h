#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine::tasks {

// Work posted from any thread, run on the main thread in the frame's Tasks phase. Shared by
// pointer, so a worker that outlives the scheduler can still post safely (nothing runs).
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Main thread: runs everything posted before the call, in posting order; work posted
    // meanwhile waits for the next drain. Exceptions are logged. Returns the number run; a
    // drain called from posted work does nothing.
    std::size_t Drain();
    std::size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;
    bool draining_ = false;
};

}  // namespace engine::tasks
