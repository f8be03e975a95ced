#pragma once

#include "engine/math/Vec3.h"

namespace engine::input {

// Acceleration in units of gravity. Desktops have no sensor, so this one is simulated: set
// by tests and scripts, or driven by the tilt keys of the input system. It reads zero while
// disabled; the touch tilt scheme enables it only while it is chosen.
class Accelerometer {
public:
    bool IsAvailable() const { return available_; }
    void SetAvailable(bool available) { available_ = available; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    void SetAcceleration(Vec3 acceleration) { acceleration_ = acceleration; }
    Vec3 Acceleration() const { return enabled_ ? acceleration_ : Vec3{}; }

private:
    Vec3 acceleration_{};
    bool available_ = true;
    bool enabled_ = false;
};

}  // namespace engine::input
