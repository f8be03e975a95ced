#pragma once

#include <memory>
#include <utility>

#include "core/timers/Timer.h"
#include "core/timers/TimerLong.h"

namespace core::timers {

// The owner's hold on a timer. Destroying or resetting it drops every handler of the timer
// and disposes it, so the timer service removes it at the next frame and nothing reaches the
// owner afterwards. Move-only.
template <typename T>
class OwnedTimer {
public:
    OwnedTimer() = default;
    explicit OwnedTimer(std::shared_ptr<T> timer) : timer_(std::move(timer)) {}
    OwnedTimer(const OwnedTimer&) = delete;
    OwnedTimer& operator=(const OwnedTimer&) = delete;
    OwnedTimer(OwnedTimer&& other) noexcept = default;
    OwnedTimer& operator=(OwnedTimer&& other) noexcept {
        if (this != &other) {
            Reset();
            timer_ = std::move(other.timer_);
        }
        return *this;
    }
    ~OwnedTimer() { Reset(); }

    void Reset() {
        if (!timer_) return;
        std::shared_ptr<T> released = std::move(timer_);
        released->ReleaseFromOwner();
    }

    T* operator->() const { return timer_.get(); }
    T& operator*() const { return *timer_; }
    T* Get() const { return timer_.get(); }
    explicit operator bool() const { return timer_ != nullptr; }

private:
    std::shared_ptr<T> timer_;
};

using TimerHandle = OwnedTimer<Timer>;
using TimerLongHandle = OwnedTimer<TimerLong>;

}  // namespace core::timers
