#include "ui/views/InputSystemTouchHandler.h"

namespace ui::views {

bool InputSystemTouchHandler::Contains(engine::Vec2 position) const {
    return Owner().ScreenRect().Contains(position);
}

void InputSystemTouchHandler::ProcessPointer(bool pressed, engine::Vec2 position, engine::Vec2 frameDelta) {
    const bool pressBegan = pressed && !wasPressed_;
    wasPressed_ = pressed;
    if (!inProgress_) {
        // Only a press that begins on the pad starts a touch; sliding in does not.
        if (pressBegan && Contains(position)) inProgress_ = true;
        return;
    }
    if (!pressed || !Contains(position)) {
        inProgress_ = false;
        delta_ = engine::Vec2::Zero();
        return;
    }
    engine::Vec2 move = frameDelta;
    if (normalizeDelta_) move = move.Length() <= 0.00001f ? engine::Vec2::Zero() : move / move.Length();
    delta_ = move * deltaMultiplier_;
}

}  // namespace ui::views
