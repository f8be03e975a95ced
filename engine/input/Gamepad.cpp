/*
 * Holds stick, trigger and button state, with two ways in for sticks: exact values through
 * SetStick, and hardware axes that pass the deadzone. Both keep the raw and the readable stick in
 * step, so the two sources can alternate.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>

namespace engine::input {

Vec2 StickDeadzone::Apply(Vec2 raw) const {
    const float length = raw.Length();
    if (length <= min || length <= 0.0f) return Vec2::Zero();
    const float span = max - min;
    // With the defaults, a length of 0.525 gives (0.525 - 0.125) / 0.8 = 0.5. When max does not
    // exceed min, the stick jumps to full length instead of dividing by zero.
    const float scaled = span > 0.0f ? std::clamp((length - min) / span, 0.0f, 1.0f) : 1.0f;
    return raw * (scaled / length);
}

void Gamepad::SetStick(GamepadStick stick, Vec2 value) {
    const int i = static_cast<int>(stick);
    sticks_[i] = {std::clamp(value.x, -1.0f, 1.0f), std::clamp(value.y, -1.0f, 1.0f)};
    rawSticks_[i] = sticks_[i];
}

void Gamepad::SetStickAxis(GamepadStick stick, int axis, float value) {
    Vec2 v = sticks_[static_cast<int>(stick)];
    (axis == 0 ? v.x : v.y) = value;
    SetStick(stick, v);
}

void Gamepad::SetRawStickAxis(GamepadStick stick, int axis, float value) {
    const int i = static_cast<int>(stick);
    Vec2& raw = rawSticks_[i];
    (axis == 0 ? raw.x : raw.y) = std::clamp(value, -1.0f, 1.0f);
    // The radial deadzone needs both axes, so the other one comes from the unfiltered copy; taking
    // it from sticks_ would rescale it again on each call.
    sticks_[i] = deadzone_.Apply(raw);
}

void Gamepad::SetTrigger(GamepadTrigger trigger, float value) {
    triggers_[static_cast<int>(trigger)] = std::clamp(value, 0.0f, 1.0f);
}

void Gamepad::Reset() {
    sticks_ = {};
    rawSticks_ = {};
    triggers_ = {};
    for (ButtonState& button : buttons_) button.Release();
}

void Gamepad::BeginFrame() {
    for (ButtonState& button : buttons_) button.BeginFrame();
}

}  // namespace engine::input
