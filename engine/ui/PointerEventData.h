#pragma once

#include "engine/math/Vec2.h"

namespace engine::ui {

class Element;

// One pointer's event, positions in screen pixels (origin lower-left, y up).
// Element pointers are valid only during the call that receives the event.
struct PointerEventData {
    static constexpr int kMouse = -1;

    // kMouse, or a finger index 0 or 1.
    int pointerId = kMouse;
    Vec2 position;
    // Movement since the previous event of this pointer.
    Vec2 delta;
    Vec2 pressPosition;
    // The element under the pointer (topmost raycast target), may be null.
    Element* pointerCurrentRaycast = nullptr;
    // The element that took the press (down or click handler), may be null.
    Element* pointerPress = nullptr;
    bool dragging = false;
    // Mouse wheel steps (x right, y up) of a scroll event.
    Vec2 scrollDelta;
    // A handler may clear it on potential drag (sliders) to drag from the first move.
    bool useDragThreshold = true;
};

}  // namespace engine::ui
