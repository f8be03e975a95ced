#pragma once

#include "engine/json/DateTime.h"
#include "engine/loop/Clock.h"

namespace core::sdk {

// The device's local date and the global time scale, both from the run's clock.
class Time {
public:
    explicit Time(engine::Clock& clock) : clock_(clock) {}

    // Local wall-clock date and time; every cooldown, expiry and day boundary uses it.
    engine::json::DateTime CurrentDate() const { return engine::json::DateTime::Now(clock_.Wall()); }
    // 1 = real time, 0 = stopped; scales frame time, physics steps and scaled timers.
    float Scale() const { return clock_.TimeScale(); }
    void SetScale(float scale) { clock_.SetTimeScale(scale); }

private:
    engine::Clock& clock_;
};

}  // namespace core::sdk
