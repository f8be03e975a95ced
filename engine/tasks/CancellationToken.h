#pragma once

#include <memory>

namespace engine::tasks {

namespace detail {
struct CancellationState {
    bool cancelled = false;
};
}  // namespace detail

// Read side of a cancellation: awaits on the scheduler that are given a token end with
// TaskCancelled once the source cancels. A default token is never cancelled. Main thread.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<const detail::CancellationState> state) : state_(std::move(state)) {}

    bool IsCancelled() const { return state_ && state_->cancelled; }
    bool CanBeCancelled() const { return state_ != nullptr; }

private:
    std::shared_ptr<const detail::CancellationState> state_;
};

// Owner-held: destroying the source cancels its tokens, so a task started by an object
// stops at its next await when the object goes, instead of resuming into freed memory.
class CancellationSource {
public:
    CancellationSource() = default;
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;
    CancellationSource(CancellationSource&&) noexcept = default;
    CancellationSource& operator=(CancellationSource&& other) noexcept {
        if (this != &other) {
            Cancel();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ~CancellationSource() { Cancel(); }

    void Cancel() {
        if (state_) state_->cancelled = true;
    }
    bool IsCancelled() const { return state_ && state_->cancelled; }
    CancellationToken Token() const { return CancellationToken(state_); }

private:
    std::shared_ptr<detail::CancellationState> state_ = std::make_shared<detail::CancellationState>();
};

}  // namespace engine::tasks
