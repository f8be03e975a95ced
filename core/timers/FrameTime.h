#pragma once

namespace core::timers {

// Seconds of the current frame, read once per frame from the game clock.
struct FrameTime {
    // Follows the global time scale (0 while the game is frozen).
    float scaledSeconds = 0.0f;
    // Real frame time, whatever the time scale.
    float unscaledSeconds = 0.0f;
};

}  // namespace core::timers
