#pragma once

#include <cstdint>

#include "core/timers/Timer.h"

namespace core::timers {

// A countdown of whole seconds for long cooldowns shown as clocks. Frame time gathers in an
// accumulator; only when it holds more than one second are its whole seconds counted off.
// The float remaining and maximum times mirror the whole-second ones.
class TimerLong : public Timer {
public:
    TimerLong(std::int64_t startSeconds, bool useScaledTime);

    // Remaining whole seconds, raised before TimerTick.
    engine::Event<std::int64_t> TimerTickLong;

    std::int64_t RemainingTimeLong() const { return remainingTimeLong_; }
    std::int64_t MaxTimeLong() const { return maxTimeLong_; }
    float TimeDifference() const { return timeDifference_; }

    // Whole seconds; these hide Timer's float setters on purpose.
    void SetTime(std::int64_t seconds);
    void SetMaxTime(std::int64_t seconds);

    // Also resets the whole-second remaining time; the accumulator stays as it is.
    void Restart() override;
    void Tick(const FrameTime& frame) override;

protected:
    void DropHandlers() override;

private:
    float timeDifference_ = 0.0f;
    std::int64_t remainingTimeLong_;
    std::int64_t maxTimeLong_;
};

}  // namespace core::timers
