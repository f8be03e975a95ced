/*
 * Handles the per-frame reset, mass release and relative mode of the mouse.
 */
#include "engine/input/Mouse.h"

#include <SDL.h>

namespace engine::input {

void Mouse::ReleaseAll() {
    for (ButtonState& button : buttons_) button.Release();
}

// Runs before the new frame's input, since AddDelta and AddScroll accumulate from zero.
void Mouse::BeginFrame() {
    previousPosition_ = position_;
    delta_ = Vec2::Zero();
    scroll_ = Vec2::Zero();
    for (ButtonState& button : buttons_) button.BeginFrame();
}

void Mouse::SetRelativeMode(bool relative) {
    relative_ = relative;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
}

}  // namespace engine::input
