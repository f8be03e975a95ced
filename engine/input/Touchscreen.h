#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Vec2.h"

namespace engine::input {

enum class TouchPhase { None, Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int64_t fingerId = 0;
    TouchPhase phase = TouchPhase::None;
    Vec2 position{};       // screen pixels, origin bottom-left, y up
    Vec2 startPosition{};
    Vec2 delta{};          // movement this frame
    bool beganThisFrame = false;
    bool InContact() const {
        return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
    }
};

// Fingers in slots: a new finger takes the lowest free slot ("touch0", "touch1", ...) and
// keeps it until lifted. A lifted finger reads Ended for the rest of that frame.
class Touchscreen {
public:
    static constexpr int kMaxTouches = 10;
    // Finger id used when the mouse stands in for a finger on a desktop.
    static constexpr std::int64_t kMouseFingerId = -1;

    // `slot` >= 0 asks for that slot (virtual fingers); taken or -1: the lowest free one.
    void FingerDown(std::int64_t fingerId, Vec2 position, int slot = -1);
    void FingerMove(std::int64_t fingerId, Vec2 position);
    void FingerUp(std::int64_t fingerId, Vec2 position);
    // Where a slot's next virtual finger comes down (scripts set it before pressing).
    void SetIdlePosition(int slot, Vec2 position);
    void CancelAll();
    void BeginFrame();

    const Touch& Slot(int index) const;
    // Slot of a finger in contact, or -1.
    int FindSlot(std::int64_t fingerId) const;
    int ContactCount() const;
    // Slot 0: the first finger down while it stays.
    const Touch& Primary() const { return touches_[0]; }

private:
    std::array<Touch, kMaxTouches> touches_{};
    Touch none_{};
};

}  // namespace engine::input
