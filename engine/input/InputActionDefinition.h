#pragma once

#include <string>
#include <vector>

#include "engine/input/ControlPath.h"

namespace engine::input {

// Value: a continuous value, started on the first non-zero input, performed on every
// change, cancelled back at zero. Button: pressed at the press point, released below 3/4
// of it. PassThrough: performed on every change, zero included, with no phases.
enum class InputActionType { Value, Button, PassThrough };

// Default and Press: started and performed on press, cancelled on release.
// Tap: started on press, performed on a release within `tapTime` seconds, cancelled when
// held longer.
enum class InteractionKind { Default, Press, Tap };

struct InteractionDefinition {
    InteractionKind kind = InteractionKind::Default;
    float tapTime = 0.2f;     // seconds
    float pressPoint = 0.5f;  // actuation 0..1
};

// Axis1D: "negative" and "positive" parts, value = positive - negative, 0 when both.
// Vector2D: "up", "down", "left", "right" parts, value normalised when longer than 1.
enum class CompositeKind { None, Axis1D, Vector2D };

struct BindingPartDefinition {
    std::string part;
    std::string path;
    Control control;
};

struct BindingDefinition {
    std::string name;
    std::string path;  // empty for a composite
    Control control;
    CompositeKind composite = CompositeKind::None;
    std::vector<BindingPartDefinition> parts;
};

struct ActionDefinition {
    std::string name;
    InputActionType type = InputActionType::Button;
    std::string expectedControlType;  // informative: "Axis", "Vector2", "Button", "any"
    // Value actions that hold a key or stick at enable time report it at once; the others
    // wait until the control goes back to rest.
    bool initialStateCheck = false;
    InteractionDefinition interaction;
    std::vector<BindingDefinition> bindings;
};

struct ActionMapDefinition {
    std::string name;
    std::vector<ActionDefinition> actions;
};

struct InputActionAssetDefinition {
    std::string name;
    std::vector<ActionMapDefinition> maps;
};

}  // namespace engine::input
