#pragma once

namespace ui::screens {

// Where a sliding panel goes when it closes; numbered as designer data store it.
enum class TweenDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

}  // namespace ui::screens
