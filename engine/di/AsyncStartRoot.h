#pragma once

#include <coroutine>
#include <exception>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCancelled.h"

namespace engine::di::detail {

// The scope-owned coroutine that runs one asynchronous start: it starts at once, runs the
// start up to its first wait, and stays suspended at its end until the scope destroys it.
// Destroying it while the start waits destroys the start's frame too, so a disposed scope's
// starts never resume.
class AsyncStartRoot {
public:
    struct promise_type {
        AsyncStartRoot get_return_object() noexcept {
            return AsyncStartRoot(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept {}
    };

    explicit AsyncStartRoot(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<> Handle() const { return handle_; }

private:
    std::coroutine_handle<promise_type> handle_;
};

inline AsyncStartRoot RunAsyncStart(tasks::Task<void> start, const std::string* typeName) {
    try {
        co_await start;
    } catch (const tasks::TaskCancelled&) {
    } catch (const std::exception& e) {
        spdlog::error("StartAsync of {} failed: {}", *typeName, e.what());
    } catch (...) {
        spdlog::error("StartAsync of {} failed with an unknown exception", *typeName);
    }
}

}  // namespace engine::di::detail
