/*
 * Builds each timer as a shared object, registers it with the model and returns the owning handle;
 * a caller that drops the handle disposes the timer at once.
 */
#include "core/timers/TimerFactory.h"

namespace core::timers {

TimerHandle TimerFactory::Create(float startSeconds, bool useScaledTime) {
    auto timer = std::make_shared<Timer>(startSeconds, useScaledTime);
    model_->AddTimer(timer);
    return TimerHandle(std::move(timer));
}

TimerLongHandle TimerFactory::CreateLong(std::int64_t startSeconds, bool useScaledTime) {
    auto timer = std::make_shared<TimerLong>(startSeconds, useScaledTime);
    model_->AddTimer(timer);
    return TimerLongHandle(std::move(timer));
}

}  // namespace core::timers
