/*
 * Counts down in whole seconds and keeps the base class's float times alongside. Frames that do
 * not bring the gathered time above one second raise no event.
 */
#include "core/timers/TimerLong.h"

#include <cmath>

namespace core::timers {

TimerLong::TimerLong(std::int64_t startSeconds, bool useScaledTime)
    : Timer(static_cast<float>(startSeconds), useScaledTime),
      remainingTimeLong_(startSeconds),
      maxTimeLong_(startSeconds) {}

void TimerLong::SetTime(std::int64_t seconds) {
    remainingTimeLong_ = seconds;
    remainingTime_ = static_cast<float>(seconds);
}

void TimerLong::SetMaxTime(std::int64_t seconds) {
    maxTimeLong_ = seconds;
    maxTime_ = static_cast<float>(seconds);
}

void TimerLong::Restart() {
    // Set before the base call, because that raises TimerStarted and its handlers may read the
    // whole seconds.
    remainingTimeLong_ = maxTimeLong_;
    Timer::Restart();
}

void TimerLong::Tick(const FrameTime& frame) {
    if (!inProgress_) return;
    timeDifference_ += FrameSeconds(frame);
    // Exactly one second waits for the next frame.
    if (timeDifference_ <= 1.0f) return;
    const float wholeSeconds = std::floor(timeDifference_);
    // The fraction is carried over: 2.3 gathered seconds take 2 off both counters and leave 0.3.
    timeDifference_ -= wholeSeconds;
    remainingTimeLong_ -= static_cast<std::int64_t>(wholeSeconds);
    remainingTime_ -= wholeSeconds;
    TimerTickLong(remainingTimeLong_);
    TimerTick(remainingTime_);
    // The integer decides the end, since a float cannot hold every whole second of a very long
    // countdown.
    if (remainingTimeLong_ <= 0) {
        inProgress_ = false;
        TimerFinished();
    }
}

void TimerLong::DropHandlers() {
    TimerTickLong.DisconnectAll();
    Timer::DropHandlers();
}

}  // namespace core::timers
