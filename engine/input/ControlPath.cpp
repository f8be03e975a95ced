/*
 * Turns text such as "<Gamepad>/leftStick/x" into a Control that holds a kind, an index and an
 * optional axis. ParseControlPath checks the "<Device>/" frame, lower-cases and splits the rest,
 * and hands the parts to the parser for that device, which returns nullopt for anything it does
 * not know. Error text is written in ParseControlPath alone, so the helpers only report success or
 * failure. Since input is lower-cased before it is compared, the names in the tables and literals
 * here must be lower case too.
 */
#include "engine/input/ControlPath.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

namespace engine::input {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Keeps empty pieces so that the caller can reject them: "a//b" gives "a", "", "b". The loop test
// is <= and not <, so that "a/" still yields the empty piece after its last slash and empty text
// yields one empty part.
std::vector<std::string> SplitPath(std::string_view rest) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t slash = rest.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? rest.size() : slash;
        parts.push_back(Lower(rest.substr(start, end - start)));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

// alias is a second key that shares the name, such as the right shift key for "shift";
// SDL_SCANCODE_UNKNOWN means there is none. Scancodes stand for key positions, not for the
// characters a layout prints.
struct KeyName {
    const char* name;
    SDL_Scancode key;
    SDL_Scancode alias;
};

// Holds the names that cannot be computed; ParseKey derives letters, digits and function keys by
// arithmetic.
constexpr std::array kNamedKeys = {
    KeyName{"space", SDL_SCANCODE_SPACE, SDL_SCANCODE_UNKNOWN},
    KeyName{"enter", SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER},
    KeyName{"escape", SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UNKNOWN},
    KeyName{"tab", SDL_SCANCODE_TAB, SDL_SCANCODE_UNKNOWN},
    KeyName{"backspace", SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_UNKNOWN},
    KeyName{"delete", SDL_SCANCODE_DELETE, SDL_SCANCODE_UNKNOWN},
    KeyName{"insert", SDL_SCANCODE_INSERT, SDL_SCANCODE_UNKNOWN},
    KeyName{"home", SDL_SCANCODE_HOME, SDL_SCANCODE_UNKNOWN},
    KeyName{"end", SDL_SCANCODE_END, SDL_SCANCODE_UNKNOWN},
    KeyName{"pageup", SDL_SCANCODE_PAGEUP, SDL_SCANCODE_UNKNOWN},
    KeyName{"pagedown", SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_UNKNOWN},
    KeyName{"uparrow", SDL_SCANCODE_UP, SDL_SCANCODE_UNKNOWN},
    KeyName{"downarrow", SDL_SCANCODE_DOWN, SDL_SCANCODE_UNKNOWN},
    KeyName{"leftarrow", SDL_SCANCODE_LEFT, SDL_SCANCODE_UNKNOWN},
    KeyName{"rightarrow", SDL_SCANCODE_RIGHT, SDL_SCANCODE_UNKNOWN},
    KeyName{"shift", SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT},
    KeyName{"leftshift", SDL_SCANCODE_LSHIFT, SDL_SCANCODE_UNKNOWN},
    KeyName{"rightshift", SDL_SCANCODE_RSHIFT, SDL_SCANCODE_UNKNOWN},
    KeyName{"ctrl", SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL},
    KeyName{"leftctrl", SDL_SCANCODE_LCTRL, SDL_SCANCODE_UNKNOWN},
    KeyName{"rightctrl", SDL_SCANCODE_RCTRL, SDL_SCANCODE_UNKNOWN},
    KeyName{"alt", SDL_SCANCODE_LALT, SDL_SCANCODE_RALT},
    KeyName{"leftalt", SDL_SCANCODE_LALT, SDL_SCANCODE_UNKNOWN},
    KeyName{"rightalt", SDL_SCANCODE_RALT, SDL_SCANCODE_UNKNOWN},
    KeyName{"meta", SDL_SCANCODE_LGUI, SDL_SCANCODE_RGUI},
    KeyName{"leftmeta", SDL_SCANCODE_LGUI, SDL_SCANCODE_UNKNOWN},
    KeyName{"rightmeta", SDL_SCANCODE_RGUI, SDL_SCANCODE_UNKNOWN},
    KeyName{"minus", SDL_SCANCODE_MINUS, SDL_SCANCODE_UNKNOWN},
    KeyName{"equals", SDL_SCANCODE_EQUALS, SDL_SCANCODE_UNKNOWN},
    KeyName{"leftbracket", SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_UNKNOWN},
    KeyName{"rightbracket", SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_UNKNOWN},
    KeyName{"semicolon", SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_UNKNOWN},
    KeyName{"quote", SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_UNKNOWN},
    KeyName{"comma", SDL_SCANCODE_COMMA, SDL_SCANCODE_UNKNOWN},
    KeyName{"period", SDL_SCANCODE_PERIOD, SDL_SCANCODE_UNKNOWN},
    KeyName{"slash", SDL_SCANCODE_SLASH, SDL_SCANCODE_UNKNOWN},
    KeyName{"backslash", SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_UNKNOWN},
    KeyName{"backquote", SDL_SCANCODE_GRAVE, SDL_SCANCODE_UNKNOWN},
};

struct GamepadButtonName {
    const char* name;
    GamepadButton button;
};

// The d-pad names contain a slash, so they match only against the rejoined path that ParseGamepad
// builds.
constexpr std::array kGamepadButtons = {
    GamepadButtonName{"buttonsouth", GamepadButton::South},
    GamepadButtonName{"buttoneast", GamepadButton::East},
    GamepadButtonName{"buttonwest", GamepadButton::West},
    GamepadButtonName{"buttonnorth", GamepadButton::North},
    GamepadButtonName{"start", GamepadButton::Start},
    GamepadButtonName{"select", GamepadButton::Select},
    GamepadButtonName{"leftshoulder", GamepadButton::LeftShoulder},
    GamepadButtonName{"rightshoulder", GamepadButton::RightShoulder},
    GamepadButtonName{"leftstickpress", GamepadButton::LeftStickPress},
    GamepadButtonName{"rightstickpress", GamepadButton::RightStickPress},
    GamepadButtonName{"dpad/up", GamepadButton::DpadUp},
    GamepadButtonName{"dpad/down", GamepadButton::DpadDown},
    GamepadButtonName{"dpad/left", GamepadButton::DpadLeft},
    GamepadButtonName{"dpad/right", GamepadButton::DpadRight},
};

std::optional<Control> ParseKey(const std::string& name) {
    for (const KeyName& key : kNamedKeys) {
        // A missing alias is passed on as -1 and not as SDL_SCANCODE_UNKNOWN, which is 0.
        if (name == key.name) return Control{ControlKind::Key, key.key, key.alias == SDL_SCANCODE_UNKNOWN ? -1 : key.alias};
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        // SDL numbers the letter scancodes consecutively, so "c" becomes SDL_SCANCODE_A + 2, which
        // is SDL_SCANCODE_C.
        return Control{ControlKind::Key, SDL_SCANCODE_A + (name[0] - 'a')};
    }
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '9') {
        return Control{ControlKind::Key, SDL_SCANCODE_1 + (name[0] - '1')};
    }
    // SDL places the scancode of 0 after that of 9 and not before that of 1, so the formula above
    // cannot produce it.
    if (name == "0") return Control{ControlKind::Key, SDL_SCANCODE_0};
    // A lone "f" has already been returned as a letter. The rest must be a number from 1 to 12
    // with nothing after it: "f5" gives SDL_SCANCODE_F1 + 5 - 1, while "f1x" fails the ptr test
    // and "f13" the range. The range also matters because SDL's scancodes for F13 and up do not
    // directly follow F12.
    if (name.size() >= 2 && name[0] == 'f') {
        int number = 0;
        const auto [ptr, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
        if (ec == std::errc() && ptr == name.data() + name.size() && number >= 1 && number <= 12) {
            return Control{ControlKind::Key, SDL_SCANCODE_F1 + number - 1};
        }
    }
    return std::nullopt;
}

// Reads an optional trailing "/x" or "/y" of a two-axis control.
bool ApplyComponent(Control& control, const std::vector<std::string>& parts, std::size_t first) {
    // first is the position where the axis would stand. For "delta/x" it is 1 and there are two
    // parts, so X is set; "delta" alone leaves the component as it was, and a third part is
    // refused.
    if (parts.size() == first) return true;
    if (parts.size() != first + 1) return false;
    if (parts[first] == "x") control.component = ControlComponent::X;
    else if (parts[first] == "y") control.component = ControlComponent::Y;
    else return false;
    return true;
}

std::optional<Control> ParseMouse(const std::vector<std::string>& parts) {
    const std::string& name = parts[0];
    // Buttons have no axes, so they are matched only when the path has a single part.
    // "leftbutton/x" skips this block and is then refused as an unknown name.
    if (parts.size() == 1) {
        if (name == "leftbutton" || name == "press") return Control{ControlKind::MouseButton, static_cast<int>(MouseButton::Left)};
        if (name == "rightbutton") return Control{ControlKind::MouseButton, static_cast<int>(MouseButton::Right)};
        if (name == "middlebutton") return Control{ControlKind::MouseButton, static_cast<int>(MouseButton::Middle)};
    }
    Control control;
    if (name == "position") control.kind = ControlKind::MousePosition;
    else if (name == "delta") control.kind = ControlKind::MouseDelta;
    else if (name == "scroll") control.kind = ControlKind::MouseScroll;
    else return std::nullopt;
    if (!ApplyComponent(control, parts, 1)) return std::nullopt;
    return control;
}

std::optional<Control> ParseGamepad(const std::vector<std::string>& parts) {
    // Undoes the split so that two-part names can be looked up in the table: "dpad" and "up"
    // become "dpad/up" again.
    std::string joined = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) joined += "/" + parts[i];
    for (const GamepadButtonName& button : kGamepadButtons) {
        if (joined == button.name) return Control{ControlKind::GamepadButton, static_cast<int>(button.button)};
    }
    // Triggers and sticks share one numbering: index 0 is left and 1 is right.
    if (parts.size() == 1 && parts[0] == "lefttrigger") return Control{ControlKind::GamepadTrigger, 0};
    if (parts.size() == 1 && parts[0] == "righttrigger") return Control{ControlKind::GamepadTrigger, 1};
    Control control{ControlKind::GamepadStick, 0};
    if (parts[0] == "leftstick") control.index = 0;
    else if (parts[0] == "rightstick") control.index = 1;
    else return std::nullopt;
    // Only "x" and "y" may follow a stick, so "leftstick/up" is refused here.
    if (!ApplyComponent(control, parts, 1)) return std::nullopt;
    return control;
}

// "position" / "delta" / "press" (+ optional "/x" "/y" on the first two) for one slot.
std::optional<Control> ParseTouchControl(const std::vector<std::string>& parts, std::size_t first, int slot) {
    // Guards the access to parts[first] below. A path that stops at the touch, such as "touch3",
    // has one part while first is 1, so it ends here.
    if (parts.size() <= first) return std::nullopt;
    Control control{ControlKind::TouchPosition, slot};
    const std::string& name = parts[first];
    if (name == "press") {
        control.kind = ControlKind::TouchPress;
        // A press has no axes, so nothing may follow it.
        return parts.size() == first + 1 ? std::optional<Control>(control) : std::nullopt;
    }
    if (name == "position") control.kind = ControlKind::TouchPosition;
    else if (name == "delta") control.kind = ControlKind::TouchDelta;
    else return std::nullopt;
    if (!ApplyComponent(control, parts, first + 1)) return std::nullopt;
    return control;
}

// Accepts three spellings: "touch3/position" reads slot 3, while "primarytouch/position" and plain
// "position" both read slot 0.
std::optional<Control> ParseTouchscreen(const std::vector<std::string>& parts) {
    const std::string& first = parts[0];
    if (first == "primarytouch") return ParseTouchControl(parts, 1, 0);
    // The length test asks for at least one character after the five of "touch"; a bare "touch"
    // falls to the last line and is refused there as a control name.
    if (first.rfind("touch", 0) == 0 && first.size() > 5) {
        int slot = -1;
        const auto [ptr, ec] = std::from_chars(first.data() + 5, first.data() + first.size(), slot);
        // The number has to fill the rest of the part, so "touch3a" is refused.
        if (ec != std::errc() || ptr != first.data() + first.size()) return std::nullopt;
        // std::from_chars accepts a minus sign, so "touch-1" parses and needs the lower bound. The
        // upper bound keeps the slot below Touchscreen::kMaxTouches.
        if (slot < 0 || slot >= Touchscreen::kMaxTouches) return std::nullopt;
        return ParseTouchControl(parts, 1, slot);
    }
    return ParseTouchControl(parts, 0, 0);
}

// Sets no index, since a pointer path does not say which button or touch it means.
std::optional<Control> ParsePointer(const std::vector<std::string>& parts) {
    Control control;
    const std::string& name = parts[0];
    if (name == "press") {
        if (parts.size() != 1) return std::nullopt;
        return Control{ControlKind::PointerPress};
    }
    if (name == "position") control.kind = ControlKind::PointerPosition;
    else if (name == "delta") control.kind = ControlKind::PointerDelta;
    else return std::nullopt;
    if (!ApplyComponent(control, parts, 1)) return std::nullopt;
    return control;
}

}  // namespace

// Gamepad triggers are neither buttons here nor vectors in IsVector. A new ControlKind also falls
// into the default of both until it is listed.
bool Control::IsButton() const {
    switch (kind) {
        case ControlKind::Key:
        case ControlKind::MouseButton:
        case ControlKind::GamepadButton:
        case ControlKind::TouchPress:
        case ControlKind::PointerPress: return true;
        default: return false;
    }
}

bool Control::IsVector() const {
    // Picking an axis leaves a single number, so "<Gamepad>/leftStick" is a vector and
    // "<Gamepad>/leftStick/x" is not.
    if (component != ControlComponent::Whole) return false;
    switch (kind) {
        case ControlKind::MousePosition:
        case ControlKind::MouseDelta:
        case ControlKind::MouseScroll:
        case ControlKind::GamepadStick:
        case ControlKind::TouchPosition:
        case ControlKind::TouchDelta:
        case ControlKind::PointerPosition:
        case ControlKind::PointerDelta: return true;
        default: return false;
    }
}

// error may be null and is written only on failure, so a caller should look at the returned
// optional and not at the text. The message quotes the path as it was given, before lower-casing.
std::optional<Control> ParseControlPath(std::string_view path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Control> {
        if (error) *error = "control path \"" + std::string(path) + "\": " + why;
        return std::nullopt;
    };
    if (path.empty() || path.front() != '<') return fail("expected \"<Device>/control\"");
    const std::size_t close = path.find('>');
    // The length is tested before path[close + 1] is read, so a path that ends in ">" is refused
    // without reading past its end.
    if (close == std::string_view::npos || close + 1 >= path.size() || path[close + 1] != '/') {
        return fail("expected \"<Device>/control\"");
    }
    // For "<Mouse>/Delta/X", close is 6, so five characters from position 1 give "mouse", and the
    // text from position 8 splits into "delta" and "x".
    const std::string device = Lower(path.substr(1, close - 1));
    const std::vector<std::string> parts = SplitPath(path.substr(close + 2));
    // "<Mouse>/" gets this far with one empty part and is stopped here, which lets the device
    // parsers read parts[0] without a check.
    if (parts.empty() || std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); })) {
        return fail("empty control name");
    }
    std::optional<Control> control;
    // Key names are always one part, so anything with a further slash is refused before ParseKey
    // is called.
    if (device == "keyboard") control = parts.size() == 1 ? ParseKey(parts[0]) : std::nullopt;
    else if (device == "mouse") control = ParseMouse(parts);
    else if (device == "gamepad") control = ParseGamepad(parts);
    else if (device == "touchscreen") control = ParseTouchscreen(parts);
    else if (device == "pointer") control = ParsePointer(parts);
    else return fail("unknown device \"" + device + "\"");
    if (!control) return fail("unknown control on " + device);
    return control;
}

}  // namespace engine::input
