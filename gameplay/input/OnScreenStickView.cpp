/*
 * Converts a finger's screen position into a stick value. A press moves the base and then places
 * the knob; drags repeat the second step, and Release undoes both and writes zero. Value and the
 * stick control are written together, so they agree.
 */
#include "gameplay/input/OnScreenStickView.h"

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/ui/Element.h"

namespace gameplay::input {

OnScreenStickView::OnScreenStickView(engine::input::InputSystem& input, engine::input::Control stick,
                                     engine::ui::Element& background, engine::ui::Element& knob, float movementRange)
    : input_(&input), stick_(stick), background_(&background), knob_(&knob), movementRange_(movementRange) {}

// Remembers the resting place before a press can move the base; Release returns it there.
void OnScreenStickView::OnAttached() { initialPosition_ = background_->Transform().anchoredPosition; }

void OnScreenStickView::OnPointerDown(engine::ui::PointerEventData& event) {
    pressed_ = true;
    engine::Vec2 local;
    if (Owner().ScreenToLocal(event.position, local)) background_->SetAnchoredPosition(local);
    // Runs after the base has moved, so the offset is measured from its new place and a press
    // alone does not read as a large tilt.
    MoveKnob(event.position);
}

void OnScreenStickView::OnDrag(engine::ui::PointerEventData& event) {
    if (pressed_) MoveKnob(event.position);
}

void OnScreenStickView::OnPointerUp(engine::ui::PointerEventData&) { Release(); }

void OnScreenStickView::Release() {
    pressed_ = false;
    background_->SetAnchoredPosition(initialPosition_);
    knob_->SetAnchoredPosition({});
    Write({});
}

void OnScreenStickView::MoveKnob(engine::Vec2 screenPoint) {
    engine::Vec2 local;
    // A point that cannot be converted, or a range of zero, leaves the last value in place; the
    // range check also keeps the division below valid.
    if (!background_->ScreenToLocal(screenPoint, local) || movementRange_ <= 0.0f) return;
    engine::Vec2 offset = local;
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // Shortens the offset but keeps its direction: with a range of 50, a drag to (60, 80) has
    // length 100, becomes (30, 40) and is written as (0.6, 0.8).
    if (length > movementRange_) offset = offset * (movementRange_ / length);
    knob_->SetAnchoredPosition(offset);
    Write(offset * (1.0f / movementRange_));
}

void OnScreenStickView::Write(engine::Vec2 value) {
    value_ = value;
    input_->WriteControl(stick_, value);
}

}  // namespace gameplay::input
