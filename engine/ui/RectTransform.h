#pragma once

#include "engine/math/Vec2.h"

namespace engine::ui {

// Placement of an element inside its parent's rectangle, in canvas units:
// the anchors are fractions of the parent's rectangle, the pivot a fraction of the own one.
// With equal anchors sizeDelta is the size; with split anchors it is added to the
// anchored span. offsetMin/offsetMax are the corners' distances from their anchors.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 localScale{1.0f, 1.0f};
    // Degrees counter-clockwise about the pivot; drawn, not used by hit tests.
    float rotation = 0.0f;

    Vec2 OffsetMin() const { return anchoredPosition - Scale(sizeDelta, pivot); }
    Vec2 OffsetMax() const { return anchoredPosition + Scale(sizeDelta, Vec2::One() - pivot); }

    void SetOffsetMin(Vec2 value) {
        const Vec2 change = value - OffsetMin();
        sizeDelta -= change;
        anchoredPosition += Scale(change, Vec2::One() - pivot);
    }
    void SetOffsetMax(Vec2 value) {
        const Vec2 change = value - OffsetMax();
        sizeDelta += change;
        anchoredPosition += Scale(change, pivot);
    }

    // Fills the parent exactly: anchors at its corners, no offsets.
    static RectTransform Stretch() {
        RectTransform t;
        t.anchorMin = {0.0f, 0.0f};
        t.anchorMax = {1.0f, 1.0f};
        t.sizeDelta = {0.0f, 0.0f};
        return t;
    }
};

}  // namespace engine::ui
