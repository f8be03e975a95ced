/*
 * Collects finger movement from drag events and turns it into one look delta per frame. OnDrag
 * adds to movement_, and Update passes the screen size to Step, which consumes the sum and stores
 * the delta for readers.
 */
#include "gameplay/input/TouchHandler.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"

namespace gameplay::input {

void TouchHandler::OnPointerDown(engine::ui::PointerEventData&) {
    inProgress_ = true;
    hasEvent_ = true;
    movement_ = {};
}

void TouchHandler::OnDrag(engine::ui::PointerEventData& event) {
    hasEvent_ = true;
    // Added rather than assigned, since several drag events may arrive between two frames.
    movement_ = movement_ + event.delta;
}

void TouchHandler::OnPointerUp(engine::ui::PointerEventData&) {
    inProgress_ = false;
    hasEvent_ = false;
    movement_ = {};
    // Step returns early once the finger is up, so without this reset the last delta would persist
    // and the view would keep turning.
    delta_ = {};
}

void TouchHandler::Update(float) {
    const engine::ui::Canvas* canvas = Owner().GetCanvas();
    Step(canvas != nullptr ? canvas->ScreenSize() : engine::Vec2{1280.0f, 720.0f});
}

void TouchHandler::Step(engine::Vec2 screenSize) {
    if (!inProgress_ || !hasEvent_) return;
    // Avoids dividing by zero; the movement stays stored for a later step with a usable size.
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return;
    engine::Vec2 d{movement_.x / screenSize.x * sensitivity_, movement_.y / screenSize.y * sensitivity_};
    // Consumed: a finger held still looks nowhere.
    movement_ = {};
    if (normalizeDelta_) {
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        d = length > 0.00001f ? engine::Vec2{d.x / length, d.y / length} : engine::Vec2{};
    }
    // Without normalising, 128 pixels across a width of 1280 at sensitivity 2 give 0.1 * 2 = 0.2
    // above and 0.4 here. Normalising divides the first factor out again.
    delta_ = d * sensitivity_;
}

}  // namespace gameplay::input
