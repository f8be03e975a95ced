#pragma once

#include <memory>

#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value in [min, max] set by pressing or dragging along the slider. The fill rectangle's
// anchors grow with the value and the handle's anchors follow it; the pointer is mapped
// onto the handle's parent (or the fill's parent, or the slider itself).
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    Event<float> onValueChanged;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    // Keeps min <= max and re-clamps the value.
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection direction);

    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void SetFillRect(Element* fill);
    void SetHandleRect(Element* handle);
    Element* FillRect() const { return fill_.lock().get(); }
    Element* HandleRect() const { return handle_.lock().get(); }

    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& event);
    bool Reversed() const;
    int Axis() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    std::weak_ptr<Element> fill_;
    std::weak_ptr<Element> handle_;
};

}  // namespace engine::ui
