#pragma once

namespace engine::input {

// One button's state for the current frame. The frame flags survive a press and release
// that both land inside one frame, so a very short tap is never lost.
struct ButtonState {
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;

    void Press() {
        if (!held) pressedThisFrame = true;
        held = true;
    }
    void Release() {
        if (held) releasedThisFrame = true;
        held = false;
    }
    void BeginFrame() {
        pressedThisFrame = false;
        releasedThisFrame = false;
    }
    // 1 while held, and also in a frame where it was pressed and already released.
    float Value() const { return held || pressedThisFrame ? 1.0f : 0.0f; }
};

}  // namespace engine::input
