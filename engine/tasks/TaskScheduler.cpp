/*
 * Drives coroutines from a per-frame Update. Start wraps a task in a self-destroying Root frame
 * and runs it to its first wait; awaiting a SchedulerAwaiter puts an entry in waits_, and Update
 * later removes the due entries and resumes their handles. Wait ids, not iterators or pointers,
 * link the two sides, because resumed code can change waits_ at will.
 */
#include "engine/tasks/TaskScheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/tasks/TaskCancelled.h"

namespace engine::tasks {

SchedulerAwaiter::~SchedulerAwaiter() {
    // Ids start at 1, so 0 means not registered: never suspended, or already resumed.
    if (waitId_ != 0) scheduler_->Unregister(waitId_);
}

void SchedulerAwaiter::await_suspend(std::coroutine_handle<> handle) { waitId_ = scheduler_->Register(handle, wait_); }

void SchedulerAwaiter::await_resume() {
    // Update has erased the entry by now, so the destructor has nothing left to unregister. The
    // token check below covers both a token cancelled before the await and one cancelled during
    // it.
    waitId_ = 0;
    if (wait_.token.IsCancelled()) throw TaskCancelled();
}

// The scheduler-owned frame around a started task; it removes itself when the task ends.
struct TaskScheduler::Root {
    struct promise_type {
        TaskScheduler* scheduler = nullptr;
        Root get_return_object() noexcept { return Root{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        auto final_suspend() const noexcept {
            struct Final {
                bool await_ready() const noexcept { return false; }
                void await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                    // The root leaves roots_ before its frame is freed, so the scheduler's
                    // destructor cannot destroy it twice. Nothing may touch the frame after
                    // destroy().
                    self.promise().scheduler->ForgetRoot(self);
                    self.destroy();
                }
                void await_resume() const noexcept {}
            };
            return Final{};
        }
        void return_void() const noexcept {}
        // Left empty because RunRoot's handlers already catch what the task throws.
        void unhandled_exception() const noexcept {}
    };
    std::coroutine_handle<promise_type> handle;
};

TaskScheduler::TaskScheduler(const Clock& clock) : clock_(clock) {}

TaskScheduler::~TaskScheduler() {
    // Destroying a frame can run awaiter destructors that call Unregister, so waits_ must still
    // exist here. Each handle is popped first, so roots_ holds no dead one.
    while (!roots_.empty()) {
        const std::coroutine_handle<> root = roots_.back();
        roots_.pop_back();
        root.destroy();
    }
    waits_.clear();
}

SchedulerAwaiter TaskScheduler::NextFrame(CancellationToken token) {
    SchedulerAwaiter::Wait wait;
    wait.nextFrameOnly = true;
    wait.registeredFrame = clock_.FrameCount();
    wait.token = std::move(token);
    return SchedulerAwaiter(*this, std::move(wait));
}

SchedulerAwaiter TaskScheduler::Delay(float seconds, TimeKind kind, CancellationToken token) {
    SchedulerAwaiter::Wait wait;
    wait.nextFrameOnly = false;
    wait.kind = kind;
    const double now = kind == TimeKind::Scaled ? clock_.FrameTime() : clock_.UnscaledTime();
    // Zero, negative and NaN seconds add nothing. Delay(0.5) begun at time 10.0 is due once the
    // chosen clock reads 10.5 or more.
    wait.deadline = now + (seconds > 0.0f ? static_cast<double>(seconds) : 0.0);
    wait.registeredFrame = clock_.FrameCount();
    wait.token = std::move(token);
    return SchedulerAwaiter(*this, std::move(wait));
}

// Both parameters are taken by value and so live in the coroutine frame; destroying the root
// therefore destroys the task.
TaskScheduler::Root TaskScheduler::RunRoot(Task<void> task, std::string name) {
    try {
        co_await task;
    } catch (const TaskCancelled&) {
        spdlog::debug("Task '{}' cancelled", name);
    } catch (const std::exception& e) {
        spdlog::error("Task '{}' failed: {}", name, e.what());
    } catch (...) {
        spdlog::error("Task '{}' failed with an unknown exception", name);
    }
}

void TaskScheduler::Start(Task<void> task, std::string name) {
    if (!task.Valid()) {
        spdlog::error("Task '{}' not started: it is empty", name);
        return;
    }
    Root root = RunRoot(std::move(task), std::move(name));
    // RunRoot starts suspended, which leaves room to set the scheduler and list the root first. A
    // task that never waits ends inside resume() and needs both; the handle may dangle afterwards.
    root.handle.promise().scheduler = this;
    roots_.push_back(root.handle);
    root.handle.resume();
}

void TaskScheduler::ForgetRoot(std::coroutine_handle<> root) {
    const auto it = std::find(roots_.begin(), roots_.end(), root);
    if (it != roots_.end()) roots_.erase(it);
}

std::uint64_t TaskScheduler::Register(std::coroutine_handle<> handle, const SchedulerAwaiter::Wait& wait) {
    const std::uint64_t id = nextWaitId_++;
    waits_.push_back(Waiting{id, handle, wait});
    return id;
}

void TaskScheduler::Unregister(std::uint64_t id) {
    const auto it = std::find_if(waits_.begin(), waits_.end(), [id](const Waiting& w) { return w.id == id; });
    if (it != waits_.end()) waits_.erase(it);
}

bool TaskScheduler::IsDue(const SchedulerAwaiter::Wait& wait) const {
    // Cancellation comes before the frame and deadline checks, so a cancelled wait does not sit
    // out its delay.
    if (wait.token.IsCancelled()) return true;
    // A wait begun in frame 7 is due in frame 8 at the earliest, even with a zero delay.
    if (clock_.FrameCount() <= wait.registeredFrame) return false;
    if (wait.nextFrameOnly) return true;
    const double now = wait.kind == TimeKind::Scaled ? clock_.FrameTime() : clock_.UnscaledTime();
    return now >= wait.deadline;
}

void TaskScheduler::Update() {
    mainThread_->Drain();
    // Due ids are gathered before anything resumes, since a resumed task can add to waits_ and
    // invalidate the loop's iterators.
    dueIds_.clear();
    for (const Waiting& w : waits_) {
        if (IsDue(w.wait)) dueIds_.push_back(w.id);
    }
    // A resumed task may end or destroy others, so each due wait is looked up again.
    for (const std::uint64_t id : dueIds_) {
        const auto it = std::find_if(waits_.begin(), waits_.end(), [id](const Waiting& w) { return w.id == id; });
        if (it == waits_.end()) continue;
        const std::coroutine_handle<> handle = it->handle;
        // The handle is copied and the entry erased before resuming, because the resumed task may
        // register a new wait at once.
        waits_.erase(it);
        handle.resume();
    }
}

Connection TaskScheduler::ConnectTo(FrameLoop& loop) {
    return loop.Add(FramePhase::Tasks, [this] { Update(); });
}

}  // namespace engine::tasks
