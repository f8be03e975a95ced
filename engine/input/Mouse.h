#pragma once

#include <array>

#include "engine/input/ButtonState.h"
#include "engine/math/Vec2.h"

namespace engine::input {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// Position in screen pixels with the origin at the bottom-left and y up; the delta is this
// frame's movement in the same axes (positive y = moved up). The scroll is this frame's
// wheel movement in notches (positive y = away from the user).
class Mouse {
public:
    static constexpr int kButtonCount = 3;

    void SetPosition(Vec2 position) { position_ = position; }
    void AddDelta(Vec2 delta) { delta_ += delta; }
    void AddScroll(Vec2 scroll) { scroll_ += scroll; }
    void Press(MouseButton button) { buttons_[Index(button)].Press(); }
    void Release(MouseButton button) { buttons_[Index(button)].Release(); }
    void ReleaseAll();
    void BeginFrame();

    Vec2 Position() const { return position_; }
    Vec2 PreviousPosition() const { return previousPosition_; }
    Vec2 Delta() const { return delta_; }
    Vec2 Scroll() const { return scroll_; }
    const ButtonState& Button(MouseButton button) const { return buttons_[Index(button)]; }

    // Relative mode hides the cursor and keeps it in the window; deltas keep coming.
    // Applied to SDL when its video part runs (a no-op headless).
    void SetRelativeMode(bool relative);
    bool RelativeMode() const { return relative_; }

private:
    static int Index(MouseButton button) { return static_cast<int>(button); }

    Vec2 position_{};
    Vec2 previousPosition_{};
    Vec2 delta_{};
    Vec2 scroll_{};
    std::array<ButtonState, kButtonCount> buttons_{};
    bool relative_ = false;
};

}  // namespace engine::input
