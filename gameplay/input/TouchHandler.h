#pragma once

#include "engine/math/Vec2.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Widget.h"

namespace gameplay::input {

// The look area of the touch controls: a finger dragged on it gives the camera's look delta
// each frame, the movement divided by the screen size and scaled by the sensitivity (twice,
// as the camera tuning expects), or its unit direction times the sensitivity when normalised.
class TouchHandler final : public engine::ui::Widget,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IPointerUpHandler,
                           public engine::ui::IInitializePotentialDragHandler,
                           public engine::ui::IDragHandler {
public:
    TouchHandler(float sensitivity, bool normalizeDelta) : sensitivity_(sensitivity), normalizeDelta_(normalizeDelta) {}

    engine::Vec2 Delta() const { return delta_; }
    bool IsTouchInProgress() const { return inProgress_; }

    void OnPointerDown(engine::ui::PointerEventData& event) override;
    void OnPointerUp(engine::ui::PointerEventData& event) override;
    void OnInitializePotentialDrag(engine::ui::PointerEventData& event) override { event.useDragThreshold = false; }
    void OnDrag(engine::ui::PointerEventData& event) override;
    // Once a frame: turns the movement since the last frame into Delta.
    void Update(float deltaSeconds) override;
    // The same step with an explicit screen size (tests, and the canvas's own size).
    void Step(engine::Vec2 screenSize);

private:
    float sensitivity_;
    bool normalizeDelta_;
    bool inProgress_ = false;
    bool hasEvent_ = false;
    engine::Vec2 movement_{};
    engine::Vec2 delta_{};
};

}  // namespace gameplay::input
