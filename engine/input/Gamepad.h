#pragma once

#include <array>

#include "engine/input/ButtonState.h"
#include "engine/math/Vec2.h"

namespace engine::input {

// Face buttons by position, so "buttonSouth" is A on one pad and Cross on another.
enum class GamepadButton {
    South, East, West, North,
    Start, Select,
    LeftShoulder, RightShoulder,
    LeftStickPress, RightStickPress,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

enum class GamepadStick { Left = 0, Right = 1 };
enum class GamepadTrigger { Left = 0, Right = 1 };

// Radial stick deadzone, applied to values coming from hardware: below `min` the stick
// reads 0, above `max` full length, and in between the length is rescaled to 0..1.
struct StickDeadzone {
    float min = 0.125f;
    float max = 0.925f;

    Vec2 Apply(Vec2 raw) const;
};

// The one gamepad the game reads. Every connected controller writes into it, and so do the
// on-screen controls of the touch schemes (they write exact values, no deadzone).
// Sticks: x right, y up, each in -1..1. Triggers 0..1.
class Gamepad {
public:
    static constexpr int kButtonCount = static_cast<int>(GamepadButton::Count);

    void SetStick(GamepadStick stick, Vec2 value);
    void SetStickAxis(GamepadStick stick, int axis, float value);
    // Hardware stick input: stored after the deadzone.
    void SetRawStickAxis(GamepadStick stick, int axis, float value);
    void SetTrigger(GamepadTrigger trigger, float value);
    void Press(GamepadButton button) { buttons_[Index(button)].Press(); }
    void Release(GamepadButton button) { buttons_[Index(button)].Release(); }
    void Reset();
    void BeginFrame();

    Vec2 Stick(GamepadStick stick) const { return sticks_[static_cast<int>(stick)]; }
    float Trigger(GamepadTrigger trigger) const { return triggers_[static_cast<int>(trigger)]; }
    const ButtonState& Button(GamepadButton button) const { return buttons_[Index(button)]; }

    void SetDeadzone(StickDeadzone deadzone) { deadzone_ = deadzone; }
    StickDeadzone Deadzone() const { return deadzone_; }

    void SetConnectedCount(int count) { connectedCount_ = count; }
    // Hardware controllers open now (the virtual pad of the touch schemes is not counted).
    int ConnectedCount() const { return connectedCount_; }

private:
    static int Index(GamepadButton button) { return static_cast<int>(button); }

    std::array<Vec2, 2> sticks_{};
    std::array<Vec2, 2> rawSticks_{};
    std::array<float, 2> triggers_{};
    std::array<ButtonState, kButtonCount> buttons_{};
    StickDeadzone deadzone_{};
    int connectedCount_ = 0;
};

}  // namespace engine::input
