#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"

namespace engine::tasks {

namespace detail {

struct WhenAllLatch {
    std::size_t remaining = 0;
    std::coroutine_handle<> parent;
    std::exception_ptr firstError;
};

// Runs one child of WhenAll and counts it down when it ends.
class WhenAllRunner {
public:
    struct promise_type {
        WhenAllLatch* latch = nullptr;
        WhenAllRunner get_return_object() noexcept {
            return WhenAllRunner(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        auto final_suspend() const noexcept {
            struct Final {
                bool await_ready() const noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                    WhenAllLatch* latch = self.promise().latch;
                    if (--latch->remaining == 0) return latch->parent;
                    return std::noop_coroutine();
                }
                void await_resume() const noexcept {}
            };
            return Final{};
        }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept {
            if (!latch->firstError) latch->firstError = std::current_exception();
        }
    };

    explicit WhenAllRunner(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    WhenAllRunner(WhenAllRunner&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    WhenAllRunner(const WhenAllRunner&) = delete;
    WhenAllRunner& operator=(const WhenAllRunner&) = delete;
    WhenAllRunner& operator=(WhenAllRunner&&) = delete;
    ~WhenAllRunner() {
        if (handle_) handle_.destroy();
    }

    void Start(WhenAllLatch& latch) {
        handle_.promise().latch = &latch;
        handle_.resume();
    }

private:
    std::coroutine_handle<promise_type> handle_;
};

template <typename T>
WhenAllRunner RunChild(Task<T>& task, std::optional<T>& slot) {
    slot.emplace(co_await task);
}

inline WhenAllRunner RunChild(Task<void>& task) { co_await task; }

// Starts every runner and resumes the awaiting coroutine once all have ended.
struct WhenAllAwaiter {
    std::vector<WhenAllRunner>& runners;
    WhenAllLatch latch;

    bool await_ready() const noexcept { return runners.empty(); }
    bool await_suspend(std::coroutine_handle<> parent) {
        latch.parent = parent;
        // One extra count held while starting, so a child finishing at once cannot resume
        // the parent before the others have started.
        latch.remaining = runners.size() + 1;
        for (WhenAllRunner& runner : runners) runner.Start(latch);
        return --latch.remaining != 0;
    }
    void await_resume() const {
        if (latch.firstError) std::rethrow_exception(latch.firstError);
    }
};

}  // namespace detail

// Runs all tasks side by side and finishes when every one has finished. The first
// exception (cancellation included) is rethrown after all have ended.
inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::vector<detail::WhenAllRunner> runners;
    runners.reserve(tasks.size());
    for (Task<void>& task : tasks) runners.push_back(detail::RunChild(task));
    co_await detail::WhenAllAwaiter{runners, {}};
}

// As above, with the results in the order of the tasks.
template <typename T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<std::optional<T>> slots(tasks.size());
    std::vector<detail::WhenAllRunner> runners;
    runners.reserve(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) runners.push_back(detail::RunChild(tasks[i], slots[i]));
    co_await detail::WhenAllAwaiter{runners, {}};
    std::vector<T> results;
    results.reserve(slots.size());
    for (std::optional<T>& slot : slots) results.push_back(std::move(*slot));
    co_return results;
}

template <typename... Tasks>
Task<void> WhenAll(Task<void> first, Tasks... rest) {
    std::vector<Task<void>> tasks;
    tasks.reserve(1 + sizeof...(rest));
    tasks.push_back(std::move(first));
    (tasks.push_back(std::move(rest)), ...);
    return WhenAll(std::move(tasks));
}

}  // namespace engine::tasks
