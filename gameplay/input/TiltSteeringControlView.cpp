/*
 * Samples the accelerometer on each Tick, maps its x linearly to the steering range and writes the
 * result; while no accelerometer is available the control and the last sent value are left
 * untouched.
 */
#include "gameplay/input/TiltSteeringControlView.h"

#include <algorithm>

#include "engine/input/InputSystem.h"

namespace gameplay::input {

float TiltSteeringControlView::ValueForTilt(float tilt) const {
    // With limits -0.35..0.35, a tilt of 0.175 gives t = 0.525 / 0.7 = 0.75 and a result of 0.5.
    // The equality test avoids a division by zero.
    const float t = minTilt_ == maxTilt_ ? 0.0f : std::clamp((tilt - minTilt_) / (maxTilt_ - minTilt_), 0.0f, 1.0f);
    return 2.0f * t - 1.0f;
}

void TiltSteeringControlView::Tick() {
    const engine::input::Accelerometer& accelerometer = input_->GetAccelerometer();
    if (!accelerometer.IsAvailable()) return;
    sent_ = ValueForTilt(accelerometer.Acceleration().x);
    input_->WriteControl(control_, {sent_, 0.0f});
}

}  // namespace gameplay::input
