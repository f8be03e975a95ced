/*
 * Collects SDL events and scripted writes into device objects, and lets actions read them through
 * one Control-based interface. HandleEvent converts SDL's ranges and top-left coordinates before
 * storing, so the devices hold y-up values whatever the origin of the input. Update then derives
 * touch and tilt input from mouse and keys and raises the signal on which action maps run.
 * ReadControl and WriteControl are counterparts: both pass buttons and single axes in the x
 * component. All opened controllers feed the same gamepad_.
 */
#include "engine/input/InputSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine::input {

namespace {

constexpr float kButtonPressPoint = 0.5f;

// SDL names the face buttons by letter, while the engine names them by position. Codes without an
// entry give nullopt, and HandleEvent then drops the event.
std::optional<GamepadButton> FromSdlButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Select;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStickPress;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStickPress;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return std::nullopt;
    }
}

std::optional<MouseButton> FromSdlMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

// The negative side of Sint16 reaches one further than the positive: -32768 / 32767 is slightly
// below -1, and the clamp brings it back to -1.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// A single component is moved into x, whichever one it was: picking Y from (3, 7) gives (7, 0).
// Readers of a one-axis control can therefore look at x alone.
Vec2 Pick(Vec2 value, ControlComponent component) {
    switch (component) {
        case ControlComponent::X: return {value.x, 0.0f};
        case ControlComponent::Y: return {value.y, 0.0f};
        default: return value;
    }
}

}  // namespace

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() {
    // Each handle in the list stands for one open call, since HandleControllerAdded closes
    // duplicates at once, so one close per entry balances them.
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
}

// Has to run before the frame's events, or it would wipe the presses and deltas they just stored.
// The accelerometer is not touched here and keeps its last reading.
void InputSystem::BeginFrame() {
    keyboard_.BeginFrame();
    mouse_.BeginFrame();
    gamepad_.BeginFrame();
    touchscreen_.BeginFrame();
}

void InputSystem::SetScreenSize(int width, int height) {
    // A size of zero or less becomes 1, which keeps both dimensions positive for the touch scaling
    // and the y flip.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

Vec2 InputSystem::ToScreen(float windowX, float windowY) const {
    // Flips y from SDL's top-left origin to the bottom-left one: at a height of 720, a window y of
    // 100 becomes 620.
    return {windowX, static_cast<float>(screenHeight_) - windowY};
}

void InputSystem::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // The operating system repeats key-down events while a key is held; letting them
            // through would report new presses for one long hold.
            if (event.key.repeat == 0) keyboard_.Press(event.key.keysym.scancode);
            break;
        case SDL_KEYUP: keyboard_.Release(event.key.keysym.scancode); break;
        case SDL_MOUSEMOTION:
            // Touches also arrive as synthetic mouse events; the touchscreen has them already.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_.SetPosition(ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            // Only the sign of y changes here, as a difference has no origin to shift: moving the
            // mouse up gives a negative yrel and a positive delta.
            mouse_.AddDelta({static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const auto button = FromSdlMouseButton(event.button.button);
            if (!button) break;
            // The position is stored before the button changes, so the press or release belongs to
            // the place where it happened even if no motion event came first.
            mouse_.SetPosition(ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            if (event.type == SDL_MOUSEBUTTONDOWN) mouse_.Press(*button);
            else mouse_.Release(*button);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL marks "natural" scrolling as flipped and reports its values with the opposite
            // sign; multiplying by -1 gives both settings the same direction.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            mouse_.AddScroll({flip * event.wheel.preciseX, flip * event.wheel.preciseY});
            break;
        }
        // The field which means different things in these two events: a device index when a
        // controller is added, an instance id when it is removed. The two handlers are therefore
        // not interchangeable in what they accept.
        case SDL_CONTROLLERDEVICEADDED: HandleControllerAdded(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: HandleControllerRemoved(event.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION: {
            const float value = AxisValue(event.caxis.value);
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: gamepad_.SetRawStickAxis(GamepadStick::Left, 0, value); break;
                // SDL's stick y grows downwards, so it is negated to make up positive. Triggers
                // need no such change, as SDL reports them from 0 to 32767, which AxisValue maps
                // to 0 to 1.
                case SDL_CONTROLLER_AXIS_LEFTY: gamepad_.SetRawStickAxis(GamepadStick::Left, 1, -value); break;
                case SDL_CONTROLLER_AXIS_RIGHTX: gamepad_.SetRawStickAxis(GamepadStick::Right, 0, value); break;
                case SDL_CONTROLLER_AXIS_RIGHTY: gamepad_.SetRawStickAxis(GamepadStick::Right, 1, -value); break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: gamepad_.SetTrigger(GamepadTrigger::Left, value); break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: gamepad_.SetTrigger(GamepadTrigger::Right, value); break;
                default: break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto button = FromSdlButton(event.cbutton.button);
            if (!button) break;
            if (event.type == SDL_CONTROLLERBUTTONDOWN) gamepad_.Press(*button);
            else gamepad_.Release(*button);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates arrive as fractions of the window, so they are scaled to pixels
            // first and flipped second. At 1280 by 720, (0.5, 0.25) becomes (640, 180) and then
            // (640, 540).
            const Vec2 position = ToScreen(event.tfinger.x * static_cast<float>(screenWidth_),
                                           event.tfinger.y * static_cast<float>(screenHeight_));
            const auto id = static_cast<std::int64_t>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) touchscreen_.FingerDown(id, position);
            else if (event.type == SDL_FINGERMOTION) touchscreen_.FingerMove(id, position);
            else touchscreen_.FingerUp(id, position);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenSize(event.window.data1, event.window.data2);
            // Once the window has lost focus, the matching key-up may go to another window, which
            // would leave the key held here.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            break;
        default: break;
    }
}

void InputSystem::HandleControllerAdded(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        spdlog::warn("input: could not open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    // The instance id identifies the physical device for as long as it is connected, whereas a
    // device index can shift as others come and go. Opening an already open pad adds a reference
    // in SDL, which the close below gives back.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    for (SDL_GameController* open : controllers_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == id) {
            SDL_GameControllerClose(controller);  // already open: SDL reports pads present at start twice
            return;
        }
    }
    controllers_.push_back(controller);
    gamepad_.SetConnectedCount(static_cast<int>(controllers_.size()));
    const char* name = SDL_GameControllerName(controller);
    spdlog::info("input: game controller connected: {}", name ? name : "unnamed");
}

void InputSystem::HandleControllerRemoved(SDL_JoystickID instanceId) {
    const auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instanceId;
    });
    // Also covers a pad that could not be opened and so never entered the list.
    if (it == controllers_.end()) return;
    // The handle is closed while the iterator still points at it; erase invalidates the iterator.
    SDL_GameControllerClose(*it);
    controllers_.erase(it);
    gamepad_.SetConnectedCount(static_cast<int>(controllers_.size()));
    // A pad pulled out mid-press must not leave the car steering or braking.
    gamepad_.Reset();
    spdlog::info("input: game controller disconnected");
}

// The derived inputs come first so that action handlers see this frame's finger and tilt rather
// than those of the frame before.
void InputSystem::Update(double unscaledSeconds) {
    UpdateMouseFinger();
    UpdateTiltKeys();
    actionUpdate_.Invoke(unscaledSeconds);
}

void InputSystem::SetMouseActsAsFinger(bool enabled) {
    // Lifts the finger when the mode is switched off in mid-drag. UpdateMouseFinger returns early
    // once the mode is off, so nothing else there would end that touch.
    if (!enabled && mouseFingerDown_) {
        touchscreen_.FingerUp(Touchscreen::kMouseFingerId, mouse_.Position());
        mouseFingerDown_ = false;
    }
    mouseActsAsFinger_ = enabled;
}

void InputSystem::UpdateMouseFinger() {
    if (!mouseActsAsFinger_) return;
    const ButtonState& left = mouse_.Button(MouseButton::Left);
    const Vec2 position = mouse_.Position();
    // Starts on a fresh press only, so turning the mode on while the button is already held
    // creates no finger until the next click.
    if (left.pressedThisFrame && !mouseFingerDown_) {
        touchscreen_.FingerDown(Touchscreen::kMouseFingerId, position);
        mouseFingerDown_ = true;
    }
    if (!mouseFingerDown_) return;
    // A click pressed and released within one frame reaches the else branch right after
    // FingerDown. The touch then begins and ends in the same Update, a case that ReadControl still
    // counts as a press.
    if (left.held) {
        touchscreen_.FingerMove(Touchscreen::kMouseFingerId, position);
    } else {
        touchscreen_.FingerUp(Touchscreen::kMouseFingerId, position);
        mouseFingerDown_ = false;
    }
}

// While enabled, this overwrites the accelerometer on each Update. With a tilt of 0.5, the left
// key alone gives (-0.5, -1, 0), and both keys together cancel to an x of 0; y stays at -1 as
// gravity for an upright device.
void InputSystem::UpdateTiltKeys() {
    if (!tiltKeys_.enabled) return;
    float x = 0.0f;
    if (keyboard_.IsHeld(tiltKeys_.left)) x -= tiltKeys_.tilt;
    if (keyboard_.IsHeld(tiltKeys_.right)) x += tiltKeys_.tilt;
    accelerometer_.SetAcceleration({x, -1.0f, 0.0f});
}

// Covers keys, mouse buttons and gamepad buttons; sticks, triggers and fingers are not written
// here. The gamepad loop casts each index from 0 to kButtonCount - 1, so the enum's values have to
// stay contiguous.
void InputSystem::ReleaseAll() {
    keyboard_.ReleaseAll();
    mouse_.ReleaseAll();
    for (int i = 0; i < Gamepad::kButtonCount; ++i) gamepad_.Release(static_cast<GamepadButton>(i));
}

Vec2 InputSystem::ReadControl(const Control& control) const {
    auto button = [](const ButtonState& state) { return Vec2{state.Value(), 0.0f}; };
    switch (control.kind) {
        case ControlKind::Key: {
            float value = keyboard_.State(static_cast<SDL_Scancode>(control.index)).Value();
            // A negative alias means there is no second key. Otherwise the larger value wins, so
            // the control stays pressed until both keys are up.
            if (control.alias >= 0) value = std::max(value, keyboard_.State(static_cast<SDL_Scancode>(control.alias)).Value());
            return {value, 0.0f};
        }
        case ControlKind::MouseButton: return button(mouse_.Button(static_cast<MouseButton>(control.index)));
        case ControlKind::MousePosition: return Pick(mouse_.Position(), control.component);
        case ControlKind::MouseDelta: return Pick(mouse_.Delta(), control.component);
        case ControlKind::MouseScroll: return Pick(mouse_.Scroll(), control.component);
        case ControlKind::GamepadButton: return button(gamepad_.Button(static_cast<GamepadButton>(control.index)));
        case ControlKind::GamepadStick: return Pick(gamepad_.Stick(static_cast<GamepadStick>(control.index)), control.component);
        case ControlKind::GamepadTrigger: return {gamepad_.Trigger(static_cast<GamepadTrigger>(control.index)), 0.0f};
        case ControlKind::TouchPosition: return Pick(touchscreen_.Slot(control.index).position, control.component);
        case ControlKind::TouchDelta: return Pick(touchscreen_.Slot(control.index).delta, control.component);
        case ControlKind::TouchPress: {
            const Touch& touch = touchscreen_.Slot(control.index);
            // A finger that touched and lifted inside one frame still counts as a press.
            const bool down = touch.InContact() || (touch.phase == TouchPhase::Ended && touch.beganThisFrame);
            return {down ? 1.0f : 0.0f, 0.0f};
        }
        case ControlKind::PointerPosition:
            // A primary finger in contact takes precedence over the mouse for position and delta.
            // Once it lifts, reads switch back to the mouse, so the position can jump between two
            // frames.
            return Pick(touchscreen_.Primary().InContact() ? touchscreen_.Primary().position : mouse_.Position(), control.component);
        case ControlKind::PointerDelta:
            return Pick(touchscreen_.Primary().InContact() ? touchscreen_.Primary().delta : mouse_.Delta(), control.component);
        case ControlKind::PointerPress: {
            // Here the two sources are combined instead: either a finger or the left button is
            // enough.
            const bool down = touchscreen_.Primary().InContact() || mouse_.Button(MouseButton::Left).Value() > 0.0f;
            return {down ? 1.0f : 0.0f, 0.0f};
        }
    }
    // Reached only by a kind without a case above, which then reads as zero.
    return Vec2::Zero();
}

void InputSystem::WriteButton(const Control& control, bool down) {
    switch (control.kind) {
        case ControlKind::Key:
            if (down) keyboard_.Press(static_cast<SDL_Scancode>(control.index));
            else keyboard_.Release(static_cast<SDL_Scancode>(control.index));
            break;
        case ControlKind::MouseButton:
        case ControlKind::PointerPress:
            // A pointer press carries no mouse button index of its own, so 0 is used in place of
            // control.index.
            if (down) mouse_.Press(static_cast<MouseButton>(control.kind == ControlKind::MouseButton ? control.index : 0));
            else mouse_.Release(static_cast<MouseButton>(control.kind == ControlKind::MouseButton ? control.index : 0));
            break;
        case ControlKind::GamepadButton:
            if (down) gamepad_.Press(static_cast<GamepadButton>(control.index));
            else gamepad_.Release(static_cast<GamepadButton>(control.index));
            break;
        case ControlKind::TouchPress: {
            const Touch& touch = touchscreen_.Slot(control.index);
            // A finger already in the slot keeps its own id, so a scripted release can lift a real
            // touch. Otherwise the slot gets a fixed script id, for example 1002 for slot 2.
            const std::int64_t id = touch.InContact() ? touch.fingerId : ScriptFingerId(control.index);
            // Writes that match the current state do nothing, so holding a scripted press over
            // several frames begins one touch. The new finger starts at the slot's stored
            // position, which is why a script should write the touch position before the press.
            if (down && !touch.InContact()) touchscreen_.FingerDown(id, touch.position, control.index);
            if (!down && touch.InContact()) touchscreen_.FingerUp(id, touch.position);
            break;
        }
        default: break;
    }
}

void InputSystem::WriteControl(const Control& control, Vec2 value) {
    if (control.IsButton()) {
        // An x of exactly 0.5 presses and 0.49 releases, so a script has to write a lower value to
        // let go.
        WriteButton(control, value.x >= kButtonPressPoint);
        return;
    }
    // For absolute values: a one-axis write replaces its own component and keeps the other. The
    // input is in value.x even for Y, so writing 50 to the Y of (100, 200) gives (100, 50).
    auto merge = [&](Vec2 current) {
        switch (control.component) {
            case ControlComponent::X: return Vec2{value.x, current.y};
            case ControlComponent::Y: return Vec2{current.x, value.x};
            default: return value;
        }
    };
    // For values that are added up: the other component has to be zero, because merging in the
    // current one would add it a second time.
    auto only = [&]() {
        switch (control.component) {
            case ControlComponent::X: return Vec2{value.x, 0.0f};
            case ControlComponent::Y: return Vec2{0.0f, value.x};
            default: return value;
        }
    };
    switch (control.kind) {
        case ControlKind::MousePosition:
        case ControlKind::PointerPosition: {
            const Vec2 next = merge(mouse_.Position());
            // The delta is taken before the position is replaced; afterwards the difference would
            // be zero. Moving from (100, 200) to (130, 200) adds (30, 0), as a real mouse motion
            // would.
            mouse_.AddDelta(next - mouse_.Position());
            mouse_.SetPosition(next);
            break;
        }
        case ControlKind::MouseDelta:
        case ControlKind::PointerDelta: mouse_.AddDelta(only()); break;
        case ControlKind::MouseScroll: mouse_.AddScroll(only()); break;
        case ControlKind::GamepadStick: {
            const auto stick = static_cast<GamepadStick>(control.index);
            // Merging with the current stick lets separate writes to X and Y build up one
            // direction.
            gamepad_.SetStick(stick, merge(gamepad_.Stick(stick)));
            break;
        }
        case ControlKind::GamepadTrigger: gamepad_.SetTrigger(static_cast<GamepadTrigger>(control.index), value.x); break;
        case ControlKind::TouchPosition: {
            const Touch& touch = touchscreen_.Slot(control.index);
            // Without contact there is no finger to move, so the position is only stored in the
            // slot, where a later scripted press picks it up.
            if (touch.InContact()) touchscreen_.FingerMove(touch.fingerId, merge(touch.position));
            else touchscreen_.SetIdlePosition(control.index, merge(touch.position));
            break;
        }
        default: break;
    }
}

}  // namespace engine::input
