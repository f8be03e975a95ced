#pragma once

#include "engine/input/ControlPath.h"

namespace engine::input {
class InputSystem;
}

namespace gameplay::input {

// The Tilt scheme's steering: the accelerometer's sideways tilt (x, in units of gravity)
// from MinTilt to MaxTilt becomes -1..1 on the control. On a desktop the tilt keys drive the
// simulated accelerometer.
class TiltSteeringControlView {
public:
    TiltSteeringControlView(engine::input::InputSystem& input, engine::input::Control control, float minTilt = -0.35f,
                            float maxTilt = 0.35f)
        : input_(&input), control_(control), minTilt_(minTilt), maxTilt_(maxTilt) {}

    // Each frame while the Tilt scheme is chosen.
    void Tick();
    float ValueForTilt(float tilt) const;
    float SentValue() const { return sent_; }

private:
    engine::input::InputSystem* input_;
    engine::input::Control control_;
    float minTilt_;
    float maxTilt_;
    float sent_ = 0.0f;
};

}  // namespace gameplay::input
