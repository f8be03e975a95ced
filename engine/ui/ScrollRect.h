#pragma once

#include <memory>

#include "engine/events/Event.h"
#include "engine/ui/Element.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// Scrolls a content element inside a viewport (its own element unless set) by dragging,
// kept within bounds: content larger than the viewport never shows a gap, smaller content
// stays at its pivot's side. Optional inertia after a release. Put a RectMask on the
// viewport to clip the content.
class ScrollRect : public Widget, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    // Normalized position after each change.
    Event<Vec2> onValueChanged;

    void SetContent(Element* content);
    void SetViewport(Element* viewport);
    Element* Content() const { return content_.lock().get(); }
    Element* Viewport() const;
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    // Fraction of the velocity left after one second.
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    // Canvas units the content moves per wheel step.
    void SetScrollSensitivity(float unitsPerStep) { scrollSensitivity_ = unitsPerStep; }
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vec2::Zero(); }

    // 0..1 per axis: x 0 is the content's left end in view, y 0 its bottom end.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;
    void Update(float deltaSeconds) override;

private:
    // Moves the content's anchored position to target, clamped; true when it moved.
    bool MoveContentTo(Vec2 target);
    // Pixels the content must move so that it stays within bounds, if placed at target.
    Vec2 BoundsOffset(Element& content, Vec2 target);
    void ContentBounds(Element& content, Vec2& min, Vec2& max);

    std::weak_ptr<Element> content_;
    std::weak_ptr<Element> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 40.0f;
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 previousPosition_;
    Vec2 velocity_;
};

}  // namespace engine::ui
