#pragma once

#include <SDL.h>

#include <array>

#include "engine/input/ButtonState.h"

namespace engine::input {

// Keys by SDL scancode (layout independent: "<Keyboard>/w" is the key where W sits on a
// US layout).
class Keyboard {
public:
    void Press(SDL_Scancode key);
    void Release(SDL_Scancode key);
    void ReleaseAll();
    void BeginFrame();

    bool IsHeld(SDL_Scancode key) const { return State(key).held; }
    bool WasPressedThisFrame(SDL_Scancode key) const { return State(key).pressedThisFrame; }
    bool WasReleasedThisFrame(SDL_Scancode key) const { return State(key).releasedThisFrame; }
    const ButtonState& State(SDL_Scancode key) const;

private:
    std::array<ButtonState, SDL_NUM_SCANCODES> keys_{};
    ButtonState none_{};
};

}  // namespace engine::input
