#pragma once

#include <string_view>

#include "engine/input/ControlPath.h"

namespace engine::input {
class InputSystem;
}

namespace gameplay::input {

// One axis of the virtual gamepad written by several on-screen controls (left and right
// buttons, gas and brake): each holds its own share, the axis gets their sum clamped to -1..1,
// so letting go of one button leaves the other's value.
class VirtualAxis {
public:
    static constexpr int kMaxSources = 4;

    // Raises std::invalid_argument for a path that does not name an axis.
    VirtualAxis(engine::input::InputSystem& input, std::string_view controlPath);

    void Set(int source, float value);
    float Value() const { return value_; }
    const engine::input::Control& GetControl() const { return control_; }

private:
    engine::input::InputSystem* input_;
    engine::input::Control control_;
    float shares_[kMaxSources] = {};
    float value_ = 0.0f;
};

}  // namespace gameplay::input
