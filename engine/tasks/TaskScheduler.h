#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Connection.h"
#include "engine/loop/Clock.h"
#include "engine/loop/FrameLoop.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/MainThreadQueue.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TimeKind.h"

namespace engine::tasks {

class TaskScheduler;

// What `co_await scheduler.NextFrame()` / `Delay(...)` wait on. Every wait lasts at least
// until the next frame's Tasks phase. With a cancelled token the await throws TaskCancelled
// (at the latest in the next Tasks phase), so the task never runs on past it.
class SchedulerAwaiter {
public:
    struct Wait {
        bool nextFrameOnly = true;
        TimeKind kind = TimeKind::Scaled;
        double deadline = 0.0;
        std::uint64_t registeredFrame = 0;
        CancellationToken token;
    };

    SchedulerAwaiter(TaskScheduler& scheduler, Wait wait) : scheduler_(&scheduler), wait_(std::move(wait)) {}
    SchedulerAwaiter(const SchedulerAwaiter&) = delete;
    SchedulerAwaiter& operator=(const SchedulerAwaiter&) = delete;
    SchedulerAwaiter(SchedulerAwaiter&&) = delete;
    SchedulerAwaiter& operator=(SchedulerAwaiter&&) = delete;
    // A frame destroyed while waiting takes itself off the scheduler here.
    ~SchedulerAwaiter();

    bool await_ready() const noexcept { return wait_.token.IsCancelled(); }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume();

private:
    TaskScheduler* scheduler_;
    Wait wait_;
    std::uint64_t waitId_ = 0;
};

// Resumes main-thread coroutine tasks in the frame's Tasks phase (see ConnectTo) and runs
// work posted from other threads there. Waits read the Clock: scaled delays stop while the
// time scale is 0, unscaled ones do not. Destroying the scheduler destroys the tasks still
// running. Main thread only, except MainThread()/PostToMainThread.
class TaskScheduler {
public:
    explicit TaskScheduler(const Clock& clock);
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler();

    SchedulerAwaiter NextFrame(CancellationToken token = {});
    // Waits `seconds` of scaled or unscaled time (at least one frame).
    SchedulerAwaiter Delay(float seconds, TimeKind kind = TimeKind::Scaled, CancellationToken token = {});

    // Fire and forget: runs the task at once up to its first wait; the scheduler owns it
    // from then on. An exception escaping it is logged with `name`; a cancellation is not an
    // error. Coroutine lambdas must not capture what may die first: pass values as parameters.
    void Start(Task<void> task, std::string name = "task");

    // Thread-safe; the work runs in the next Tasks phase.
    void PostToMainThread(std::function<void()> work) { mainThread_->Post(std::move(work)); }
    // For workers that may outlive the scheduler.
    std::shared_ptr<MainThreadQueue> MainThread() const { return mainThread_; }

    // The Tasks phase: posted work first, then every wait that is due, in the order the
    // waits began. Waits begun meanwhile are looked at next frame.
    void Update();
    [[nodiscard]] Connection ConnectTo(FrameLoop& loop);

    std::size_t WaitingCount() const { return waits_.size(); }
    std::size_t RunningCount() const { return roots_.size(); }
    const Clock& GetClock() const { return clock_; }

private:
    friend class SchedulerAwaiter;
    struct Root;
    struct Waiting {
        std::uint64_t id;
        std::coroutine_handle<> handle;
        SchedulerAwaiter::Wait wait;
    };

    std::uint64_t Register(std::coroutine_handle<> handle, const SchedulerAwaiter::Wait& wait);
    void Unregister(std::uint64_t id);
    bool IsDue(const SchedulerAwaiter::Wait& wait) const;
    void ForgetRoot(std::coroutine_handle<> root);
    static Root RunRoot(Task<void> task, std::string name);

    const Clock& clock_;
    std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();
    std::vector<Waiting> waits_;
    std::vector<std::uint64_t> dueIds_;
    std::vector<std::coroutine_handle<>> roots_;
    std::uint64_t nextWaitId_ = 1;
};

}  // namespace engine::tasks
