/*
 * Runs the countdown: while in progress, Tick subtracts the frame's seconds, reports what is left
 * and finishes at zero or below. Dispose only marks the timer and notifies its listeners.
 */
#include "core/timers/Timer.h"

#include <utility>

namespace core::timers {

Timer::Timer(float startSeconds, bool useScaledTime)
    : remainingTime_(startSeconds), maxTime_(startSeconds), useScaledTime_(useScaledTime) {}

void Timer::Start() {
    inProgress_ = true;
    TimerStarted();
}

void Timer::Restart() {
    remainingTime_ = maxTime_;
    inProgress_ = true;
    TimerStarted();
}

void Timer::Stop() {
    inProgress_ = false;
    TimerStopped();
}

void Timer::Finish() {
    inProgress_ = false;
    TimerFinished();
}

void Timer::OnTimerTick() { TimerTick(remainingTime_); }

void Timer::Dispose() {
    disposed_ = true;
    if (disposedListener_) {
        // Moved out first: the listener stops listening, as the model does after one dispose.
        std::function<void(Timer&)> listener = std::move(disposedListener_);
        disposedListener_ = nullptr;
        listener(*this);
    }
    TimerDisposed(*this);
}

void Timer::Tick(const FrameTime& frame) {
    if (!inProgress_) return;
    // With 0.01 left and a frame of 0.016, TimerTick handlers receive about -0.006 before the
    // finish is raised.
    remainingTime_ -= FrameSeconds(frame);
    OnTimerTick();
    // A handler may have changed the remaining time.
    if (remainingTime_ <= 0.0f) {
        // Cleared before the event, so a handler that calls Restart leaves the timer running.
        inProgress_ = false;
        TimerFinished();
    }
}

void Timer::ReleaseFromOwner() {
    // Handlers go first, so the TimerDisposed raised by Dispose no longer reaches them; the
    // model's listener is still told.
    DropHandlers();
    if (!disposed_) Dispose();
}

void Timer::DropHandlers() {
    TimerTick.DisconnectAll();
    TimerStarted.DisconnectAll();
    TimerStopped.DisconnectAll();
    TimerFinished.DisconnectAll();
    TimerDisposed.DisconnectAll();
}

}  // namespace core::timers
