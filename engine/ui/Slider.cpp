/*
 * Turns presses and drags into a clamped value and mirrors that value in the anchors of the fill
 * and handle elements. A pointer position becomes a 0..1 fraction and then a value that goes
 * through Set, which clamps, stores, moves the visuals and lastly notifies. Both elements are held
 * weakly, so one that no longer exists is skipped.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine::ui {

void Slider::SetRange(float minValue, float maxValue) {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) return;
    minValue_ = std::min(minValue, maxValue);
    maxValue_ = std::max(minValue, maxValue);
    Set(value_, true);
    // Set returns early when the value survives the new range, yet its fraction may differ: 0.5
    // moves from halfway to a quarter when 0..1 becomes 0..2.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

float Slider::ClampValue(float value) const {
    // NaN would pass through std::clamp unchanged, and infinities are treated the same way: both
    // fall back to the minimum.
    if (!std::isfinite(value)) value = minValue_;
    float v = std::clamp(value, minValue_, maxValue_);
    // A range holding no whole number (0.2..0.8) keeps the plain clamped value.
    const float lowestWhole = std::ceil(minValue_);
    const float highestWhole = std::floor(maxValue_);
    // Rounding can leave the range, hence the second clamp: in 0.5..3.5 a value of 3.5 rounds to 4
    // and comes back to 3.
    if (wholeNumbers_ && lowestWhole <= highestWhole) v = std::clamp(std::round(v), lowestWhole, highestWhole);
    return v;
}

float Slider::NormalizedValue() const { return InverseLerp(minValue_, maxValue_, value_); }

void Slider::SetNormalizedValue(float normalized) { SetValue(Lerp(minValue_, maxValue_, Clamp01(normalized))); }

void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    // Compares after clamping, so dragging on past an end or within one whole step raises no
    // further events.
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetFillRect(Element* fill) {
    fill_ = fill ? fill->weak_from_this() : std::weak_ptr<Element>{};
    UpdateVisuals();
}

void Slider::SetHandleRect(Element* handle) {
    handle_ = handle ? handle->weak_from_this() : std::weak_ptr<Element>{};
    UpdateVisuals();
}

bool Slider::Reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

int Slider::Axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const auto set = [](Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; };
    if (auto fill = fill_.lock()) {
        RectTransform& r = fill->EditTransform();
        // The fill is pinned to the end where the value starts. At t = 0.25 it spans 0..0.25, or
        // 0.75..1 when reversed; the anchors of the other axis are left alone.
        if (Reversed()) {
            set(r.anchorMin, Axis(), 1.0f - t);
            set(r.anchorMax, Axis(), 1.0f);
        } else {
            set(r.anchorMin, Axis(), 0.0f);
            set(r.anchorMax, Axis(), t);
        }
    }
    if (auto handle = handle_.lock()) {
        RectTransform& r = handle->EditTransform();
        const float at = Reversed() ? 1.0f - t : t;
        set(r.anchorMin, Axis(), at);
        set(r.anchorMax, Axis(), at);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& event) {
    Element* area = &Owner();
    // The parent is used because the anchors set in UpdateVisuals are fractions of the parent's
    // rectangle, so the handle lands under the pointer.
    if (auto handle = handle_.lock(); handle && handle->Parent()) {
        area = handle->Parent();
    } else if (auto fill = fill_.lock(); fill && fill->Parent()) {
        area = fill->Parent();
    }
    const Rect rect = area->ScreenRect();
    const float along = Axis() == 0 ? InverseLerp(rect.x, rect.XMax(), event.position.x)
                                    : InverseLerp(rect.y, rect.YMax(), event.position.y);
    SetNormalizedValue(Reversed() ? 1.0f - along : along);
}

void Slider::OnPointerDown(PointerEventData& event) {
    // The base runs first and unconditionally, so the press is tracked even while the slider
    // ignores input.
    Selectable::OnPointerDown(event);
    if (IsInteractable()) UpdateFromPointer(event);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) { event.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& event) {
    if (IsInteractable()) UpdateFromPointer(event);
}

}  // namespace engine::ui
