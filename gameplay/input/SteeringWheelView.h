#pragma once

#include "engine/input/ControlPath.h"
#include "engine/math/Vec2.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Widget.h"

namespace engine::input {
class InputSystem;
}

namespace gameplay::input {

// The steering wheel of the Wheel scheme, turned with one finger about its centre. Angles are
// signed degrees, counter-clockwise positive, limited to [MinRotation, MaxRotation]; the
// control gets -1 turned fully left (+90), +1 fully right (-90), 0 when let go. At a stop the
// wheel stays pinned until the finger comes back inside the range.
class SteeringWheelView final : public engine::ui::Widget,
                                public engine::ui::IPointerDownHandler,
                                public engine::ui::IPointerUpHandler,
                                public engine::ui::IInitializePotentialDragHandler,
                                public engine::ui::IDragHandler {
public:
    SteeringWheelView(engine::input::InputSystem* input, engine::input::Control control, float minRotation = -90.0f,
                      float maxRotation = 90.0f);

    void OnPointerDown(engine::ui::PointerEventData& event) override { BeginDrag(event.position); }
    void OnInitializePotentialDrag(engine::ui::PointerEventData& event) override { event.useDragThreshold = false; }
    void OnDrag(engine::ui::PointerEventData& event) override { Drag(event.position); }
    void OnPointerUp(engine::ui::PointerEventData&) override { EndDrag(); }

    // The same steps with the wheel's centre given (tests).
    void BeginDrag(engine::Vec2 screenPoint, engine::Vec2 centre);
    void Drag(engine::Vec2 screenPoint, engine::Vec2 centre);
    void EndDrag();

    float Angle() const { return previousAngle_; }
    float SentValue() const { return sent_; }
    // Signed angle in degrees from `from` to `to`, counter-clockwise positive, -180..180.
    static float SignedAngle(engine::Vec2 from, engine::Vec2 to);
    // The control value for a wheel angle.
    float ValueForAngle(float angle) const;

private:
    void BeginDrag(engine::Vec2 screenPoint);
    void Drag(engine::Vec2 screenPoint);
    engine::Vec2 Centre();
    void Send(float value);

    engine::input::InputSystem* input_;
    engine::input::Control control_;
    float minRotation_;
    float maxRotation_;
    float previousAngle_ = 0.0f;
    engine::Vec2 startDirection_{0.0f, 1.0f};
    float sent_ = 0.0f;
};

}  // namespace gameplay::input
