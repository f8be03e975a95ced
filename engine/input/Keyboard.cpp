/*
 * Keeps one button state per scancode and ignores codes outside the table, which read as a neutral
 * state.
 */
#include "engine/input/Keyboard.h"

namespace engine::input {

namespace {
// SDL_NUM_SCANCODES is the array's size, so it must be refused as an index.
bool Valid(SDL_Scancode key) { return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES; }
}  // namespace

void Keyboard::Press(SDL_Scancode key) {
    if (Valid(key)) keys_[key].Press();
}

void Keyboard::Release(SDL_Scancode key) {
    if (Valid(key)) keys_[key].Release();
}

void Keyboard::ReleaseAll() {
    for (ButtonState& key : keys_) key.Release();
}

void Keyboard::BeginFrame() {
    for (ButtonState& key : keys_) key.BeginFrame();
}

const ButtonState& Keyboard::State(SDL_Scancode key) const { return Valid(key) ? keys_[key] : none_; }

}  // namespace engine::input
