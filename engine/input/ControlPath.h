#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::input {

enum class ControlKind {
    Key,             // index: scancode; alias: second scancode read together ("shift": either)
    MouseButton,     // index: MouseButton
    MousePosition,
    MouseDelta,
    MouseScroll,
    GamepadButton,   // index: GamepadButton
    GamepadStick,    // index: GamepadStick
    GamepadTrigger,  // index: GamepadTrigger
    TouchPosition,   // index: touch slot
    TouchDelta,
    TouchPress,
    PointerPosition, // the primary finger while one touches, else the mouse
    PointerDelta,
    PointerPress,
};

// Which part of a two-axis control a path reads: "/x" or "/y" make it a single axis.
enum class ControlComponent { Whole, X, Y };

// A resolved control path. Paths have the form "<Device>/control[/part]":
//   <Keyboard>/w, /space, /leftArrow, /shift (either shift), /ctrl, /alt, /leftMeta, /f1 ...
//   <Mouse>/position, /delta, /scroll, /scroll/y, /leftButton, /rightButton, /middleButton, /press
//   <Gamepad>/leftStick, /leftStick/x, /rightStick, /leftTrigger, /rightTrigger, /buttonSouth,
//     /buttonEast, /buttonWest, /buttonNorth, /start, /select, /leftShoulder, /rightShoulder,
//     /leftStickPress, /rightStickPress, /dpad/up, /dpad/down, /dpad/left, /dpad/right
//   <Touchscreen>/position, /delta, /press (the primary finger), /touch0/position,
//     /touch0/delta, /touch0/press ... /touch9/..., /primaryTouch/... (same as touch0)
//   <Pointer>/position, /delta, /press
// Names are matched case-insensitively.
struct Control {
    ControlKind kind = ControlKind::Key;
    int index = 0;
    int alias = -1;
    ControlComponent component = ControlComponent::Whole;

    bool IsButton() const;
    bool IsVector() const;

    bool operator==(const Control&) const = default;
};

// The control a path names, or nothing with `error` telling what part was not understood.
std::optional<Control> ParseControlPath(std::string_view path, std::string* error = nullptr);

}  // namespace engine::input
