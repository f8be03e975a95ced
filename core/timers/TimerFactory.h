#pragma once

#include <cstdint>
#include <memory>

#include "core/timers/OwnedTimer.h"
#include "core/timers/TimerModel.h"

namespace core::timers {

// Makes timers and queues them with the timer service; they are ticked from the next frame.
// A new timer is idle until Start or Restart.
class TimerFactory {
public:
    explicit TimerFactory(std::shared_ptr<TimerModel> model) : model_(std::move(model)) {}

    TimerHandle Create(float startSeconds, bool useScaledTime);
    TimerLongHandle CreateLong(std::int64_t startSeconds, bool useScaledTime);

private:
    std::shared_ptr<TimerModel> model_;
};

}  // namespace core::timers
