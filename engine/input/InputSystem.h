#pragma once

#include <SDL.h>

#include <vector>

#include "engine/events/Event.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/ControlPath.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/math/Vec2.h"

namespace engine::input {

// Keys that tilt the simulated accelerometer on a desktop (x in units of gravity).
struct TiltKeys {
    bool enabled = false;
    SDL_Scancode left = SDL_SCANCODE_Q;
    SDL_Scancode right = SDL_SCANCODE_E;
    float tilt = 0.5f;
};

// All input devices of the game and the per-frame order that keeps them consistent:
//   BeginFrame()        this frame's flags and deltas start empty
//   HandleEvent(e)...   SDL events (through the EventPump) and scripted writes
//   Update(seconds)     derived inputs (mouse as finger, tilt keys), then every enabled
//                       action map runs and raises its signals
class InputSystem {
public:
    InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    ~InputSystem();

    void BeginFrame();
    void HandleEvent(const SDL_Event& event);
    // `unscaledSeconds`: the run's unscaled time, used by timed interactions (tap).
    void Update(double unscaledSeconds);

    Keyboard& GetKeyboard() { return keyboard_; }
    Mouse& GetMouse() { return mouse_; }
    Gamepad& GetGamepad() { return gamepad_; }
    Touchscreen& GetTouchscreen() { return touchscreen_; }
    Accelerometer& GetAccelerometer() { return accelerometer_; }
    const Keyboard& GetKeyboard() const { return keyboard_; }
    const Mouse& GetMouse() const { return mouse_; }
    const Gamepad& GetGamepad() const { return gamepad_; }
    const Touchscreen& GetTouchscreen() const { return touchscreen_; }
    const Accelerometer& GetAccelerometer() const { return accelerometer_; }

    // Window size in pixels: turns SDL's top-left window and normalised touch coordinates
    // into bottom-left screen pixels. Window resize events update it.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    // The touch schemes on a desktop: the left mouse button acts as a finger.
    void SetMouseActsAsFinger(bool enabled);
    bool MouseActsAsFinger() const { return mouseActsAsFinger_; }
    void SetTiltKeys(TiltKeys keys) { tiltKeys_ = keys; }

    // The value of a control now: (value, 0) for buttons (0 or 1) and single axes.
    Vec2 ReadControl(const Control& control) const;
    // Writes a control as a virtual device would (on-screen controls, scripts): buttons
    // press at 0.5 or more; deltas and scroll add to this frame's value; a touch press
    // puts the slot's finger down or lifts it, a touch position moves it.
    void WriteControl(const Control& control, Vec2 value);

    // Raised at the end of Update with the unscaled time; action maps subscribe while
    // enabled.
    Event<double>& ActionUpdate() { return actionUpdate_; }

    // Releases everything held (focus lost, device reset).
    void ReleaseAll();

private:
    Vec2 ToScreen(float windowX, float windowY) const;
    void HandleControllerAdded(int deviceIndex);
    void HandleControllerRemoved(SDL_JoystickID instanceId);
    void UpdateMouseFinger();
    void UpdateTiltKeys();
    void WriteButton(const Control& control, bool down);
    static std::int64_t ScriptFingerId(int slot) { return 1000 + slot; }

    Keyboard keyboard_;
    Mouse mouse_;
    Gamepad gamepad_;
    Touchscreen touchscreen_;
    Accelerometer accelerometer_;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    bool mouseActsAsFinger_ = false;
    bool mouseFingerDown_ = false;
    TiltKeys tiltKeys_{};
    std::vector<SDL_GameController*> controllers_;
    Event<double> actionUpdate_;
};

}  // namespace engine::input
