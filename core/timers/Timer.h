#pragma once

#include <functional>

#include "core/timers/FrameTime.h"
#include "engine/events/Event.h"

namespace core::timers {

class TimerModel;

// A countdown in seconds of scaled or unscaled frame time. Made by TimerFactory, which hands
// it out inside an OwnedTimer: when the owner goes, its handlers are dropped and the timer is
// disposed, so a destroyed owner is never called back. The remaining time is not clamped at
// zero and the timer never restarts itself. Main thread only.
class Timer {
public:
    Timer(float startSeconds, bool useScaledTime);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    virtual ~Timer() = default;

    // Every tick, with the remaining time.
    engine::Event<float> TimerTick;
    // Start and Restart.
    engine::Event<> TimerStarted;
    engine::Event<> TimerStopped;
    // Reaching zero, or Finish.
    engine::Event<> TimerFinished;
    engine::Event<Timer&> TimerDisposed;

    float RemainingTime() const { return remainingTime_; }
    float MaxTime() const { return maxTime_; }
    bool InProgress() const { return inProgress_; }
    bool UseScaledTime() const { return useScaledTime_; }
    bool IsDisposed() const { return disposed_; }

    // Counts on from the remaining time as it is.
    void Start();
    // Back to MaxTime, counting.
    virtual void Restart();
    void Stop();
    void Finish();
    void SetTime(float seconds) { remainingTime_ = seconds; }
    void SetMaxTime(float seconds) { maxTime_ = seconds; }
    void OnTimerTick();

    // Queues the timer for removal at the next frame (through TimerModel), then raises
    // TimerDisposed. It neither stops the timer nor clears its handlers.
    virtual void Dispose();
    // Ticked by TimerController once per frame while registered.
    virtual void Tick(const FrameTime& frame);

    // The owner is gone: drop every handler, then dispose.
    void ReleaseFromOwner();

protected:
    float FrameSeconds(const FrameTime& frame) const {
        return useScaledTime_ ? frame.scaledSeconds : frame.unscaledSeconds;
    }
    virtual void DropHandlers();

    float remainingTime_;
    float maxTime_;
    bool inProgress_ = false;

private:
    friend class TimerModel;

    bool useScaledTime_;
    bool disposed_ = false;
    // Set by the model that ticks this timer; told first on Dispose.
    std::function<void(Timer&)> disposedListener_;
};

}  // namespace core::timers
