#pragma once

namespace core::settings {

// Fixed numbers: stored as "Setting_Controls".
enum class MobileControlsMode { Buttons = 0, Joystick = 1, Wheel = 2, Tilt = 3 };

inline constexpr int kLastMobileControlsMode = static_cast<int>(MobileControlsMode::Tilt);

}  // namespace core::settings
