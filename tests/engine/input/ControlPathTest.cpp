/*
 * Checks how control path text such as a device in angle brackets followed by a control name
 * becomes a typed control. A table of paths feeds one parameterised test that compares kind, index
 * and component. Separate tests cover the second key behind an alias and the refusal of malformed
 * paths, where the parser returns no value and fills in the error text.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/ControlPath.h"
#include "engine/input/Gamepad.h"

namespace engine::input {
namespace {

// The meaning of index depends on kind: a scancode for keys, a button enum value for gamepad
// buttons, 0 or 1 for the left or right stick, and the finger slot for touches. Component is Whole
// unless the path ends in a single axis.
struct PathCase {
    const char* path;
    ControlKind kind;
    int index;
    ControlComponent component;
};

class ControlPathParses : public ::testing::TestWithParam<PathCase> {};

TEST_P(ControlPathParses, ToTheNamedControl) {
    const PathCase& c = GetParam();
    std::string error;
    const auto control = ParseControlPath(c.path, &error);
    // Stops before the fields are read, since a refused path has no control to look into.
    ASSERT_TRUE(control.has_value()) << error;
    EXPECT_EQ(control->kind, c.kind);
    EXPECT_EQ(control->index, c.index);
    EXPECT_EQ(control->component, c.component);
}

// Some rows are less direct than they look: shift resolves to the left key, a dpad direction is a
// button and not an axis, and a touchscreen delta without a finger number gets index 0.
INSTANTIATE_TEST_SUITE_P(
    Paths, ControlPathParses,
    ::testing::Values(PathCase{"<Keyboard>/w", ControlKind::Key, SDL_SCANCODE_W, ControlComponent::Whole},
                      PathCase{"<Keyboard>/downArrow", ControlKind::Key, SDL_SCANCODE_DOWN, ControlComponent::Whole},
                      PathCase{"<Keyboard>/shift", ControlKind::Key, SDL_SCANCODE_LSHIFT, ControlComponent::Whole},
                      PathCase{"<Keyboard>/f5", ControlKind::Key, SDL_SCANCODE_F5, ControlComponent::Whole},
                      PathCase{"<Mouse>/delta", ControlKind::MouseDelta, 0, ControlComponent::Whole},
                      PathCase{"<Mouse>/scroll/y", ControlKind::MouseScroll, 0, ControlComponent::Y},
                      PathCase{"<Mouse>/leftButton", ControlKind::MouseButton, 0, ControlComponent::Whole},
                      PathCase{"<Gamepad>/leftStick", ControlKind::GamepadStick, 0, ControlComponent::Whole},
                      PathCase{"<Gamepad>/rightStick/x", ControlKind::GamepadStick, 1, ControlComponent::X},
                      PathCase{"<Gamepad>/rightTrigger", ControlKind::GamepadTrigger, 1, ControlComponent::Whole},
                      PathCase{"<Gamepad>/buttonEast", ControlKind::GamepadButton, static_cast<int>(GamepadButton::East),
                               ControlComponent::Whole},
                      PathCase{"<Gamepad>/dpad/left", ControlKind::GamepadButton, static_cast<int>(GamepadButton::DpadLeft),
                               ControlComponent::Whole},
                      PathCase{"<Touchscreen>/touch1/position", ControlKind::TouchPosition, 1, ControlComponent::Whole},
                      PathCase{"<Touchscreen>/touch0/press", ControlKind::TouchPress, 0, ControlComponent::Whole},
                      PathCase{"<Touchscreen>/delta", ControlKind::TouchDelta, 0, ControlComponent::Whole},
                      PathCase{"<Pointer>/press", ControlKind::PointerPress, 0, ControlComponent::Whole}));

// One control holds a single index, so the right shift key travels in alias while index keeps the
// left one.
TEST(ControlPath, EitherShiftKeyIsReadThroughTheAlias) {
    const auto control = ParseControlPath("<Keyboard>/shift");
    ASSERT_TRUE(control.has_value());
    EXPECT_EQ(control->alias, SDL_SCANCODE_RSHIFT);
}

TEST(ControlPath, BadPathsAreRefusedWithTheirText) {
    // The list covers a missing device bracket, a missing control name, unknown keys and devices,
    // an axis a stick does not have, touch index 10 and one segment too many.
    for (const char* bad : {"", "Keyboard/w", "<Keyboard>", "<Keyboard>/", "<Keyboard>/nope", "<Joystick>/x",
                            "<Gamepad>/leftStick/z", "<Touchscreen>/touch10/press", "<Mouse>/delta/x/y"}) {
        std::string error;
        EXPECT_FALSE(ParseControlPath(bad, &error).has_value()) << bad;
        // The refused path must appear in double quotes, so that a message about a long asset
        // shows which text was wrong.
        EXPECT_NE(error.find(std::string("\"") + bad + "\""), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine::input
