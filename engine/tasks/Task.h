/*
 * Implements a coroutine type whose frame is owned by a move-only Task. Awaiting a task stores the
 * awaiter as the promise's continuation and switches into the task; at its end FinalAwaiter
 * switches back, and TakeResult hands over the value or rethrows the stored exception.
 */
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace engine::tasks {

template <typename T>
class Task;

namespace detail {

struct FinalAwaiter {
    // Suspending at the end keeps the frame alive, so the result can still be read from the
    // promise; the owning Task destroys it later.
    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> done) noexcept {
        // Returning the handle transfers control without nesting a resume call, so long chains of
        // awaits do not grow the stack. With no continuation, control goes back to whoever resumed
        // the task.
        auto next = done.promise().continuation;
        return next ? next : std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <typename T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <typename U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    // The value is moved out, so take it once. An error is checked first because value is empty
    // when the body threw.
    T TakeResult() {
        if (error) std::rethrow_exception(error);
        return std::move(*value);
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() const noexcept {}
    void TakeResult() const {
        if (error) std::rethrow_exception(error);
    }
};

}  // namespace detail

// A lazily started coroutine: it runs when awaited (or handed to TaskScheduler::Start) and
// resumes its awaiter when it finishes; an exception inside it comes out of the co_await.
// Destroying an unfinished task destroys its frame, which takes it off any waiting list.
template <typename T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool IsDone() const { return handle_ && handle_.done(); }

    auto operator co_await() && noexcept { return Awaiter{handle_}; }
    auto operator co_await() & noexcept { return Awaiter{handle_}; }

private:
    struct Awaiter {
        Handle handle;
        // An empty task counts as ready so that await_resume can throw before any promise is
        // touched; a finished one must not be resumed again.
        bool await_ready() const noexcept { return !handle || handle.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
            // Set before the task runs, since it may finish without ever suspending.
            handle.promise().continuation = awaiting;
            return handle;
        }
        T await_resume() {
            if (!handle) throw std::logic_error("awaited an empty task");
            return handle.promise().TakeResult();
        }
    };

    void Reset() {
        // Destroying the frame also destroys its locals and parameters, including nested tasks it
        // owns.
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

namespace detail {
// Defined down here because returning a Task by value needs the complete class.
template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

}  // namespace engine::tasks
