/*
 * Turns finger presses into writes on one of two targets fixed by the constructor: a gamepad
 * control or a share of a virtual axis.
 */
#include "gameplay/input/OnScreenButton.h"

#include "engine/input/InputSystem.h"

namespace gameplay::input {

OnScreenButton::OnScreenButton(engine::input::InputSystem& input, engine::input::Control button)
    : input_(&input), button_(button) {}

OnScreenButton::OnScreenButton(std::shared_ptr<VirtualAxis> axis, int source, float value)
    : axis_(std::move(axis)), source_(source), value_(value) {}

void OnScreenButton::OnPointerDown(engine::ui::PointerEventData&) { Write(true); }

void OnScreenButton::OnPointerUp(engine::ui::PointerEventData&) { Write(false); }

// An idle button writes nothing, so hiding a scheme does not zero a control it was not holding.
void OnScreenButton::Release() {
    if (pressed_) Write(false);
}

// The axis wins when there is one. A share with value -1 writes -1 on press and 0 on release; a
// plain control gets 1 and 0.
void OnScreenButton::Write(bool down) {
    pressed_ = down;
    if (axis_) axis_->Set(source_, down ? value_ : 0.0f);
    else if (input_ != nullptr) input_->WriteControl(button_, {down ? 1.0f : 0.0f, 0.0f});
}

}  // namespace gameplay::input
