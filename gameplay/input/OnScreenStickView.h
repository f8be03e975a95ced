#pragma once

#include "engine/input/ControlPath.h"
#include "engine/math/Vec2.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Widget.h"

namespace engine::input {
class InputSystem;
}
namespace engine::ui {
class Element;
}

namespace gameplay::input {

// The floating stick of the Joystick scheme, on its touch area: a press moves the stick's
// base under the finger, dragging moves the knob up to `movementRange` from the base and
// writes the stick control (-1..1 on each axis); letting go puts the base back and centres it.
class OnScreenStickView final : public engine::ui::Widget,
                                public engine::ui::IPointerDownHandler,
                                public engine::ui::IPointerUpHandler,
                                public engine::ui::IInitializePotentialDragHandler,
                                public engine::ui::IDragHandler {
public:
    // `background` is a child of this widget's element anchored at its centre; `knob` a
    // child of the background anchored at its centre.
    OnScreenStickView(engine::input::InputSystem& input, engine::input::Control stick, engine::ui::Element& background,
                      engine::ui::Element& knob, float movementRange);

    void OnPointerDown(engine::ui::PointerEventData& event) override;
    void OnPointerUp(engine::ui::PointerEventData& event) override;
    void OnInitializePotentialDrag(engine::ui::PointerEventData& event) override { event.useDragThreshold = false; }
    void OnDrag(engine::ui::PointerEventData& event) override;

    engine::Vec2 Value() const { return value_; }
    void Release();

protected:
    void OnAttached() override;

private:
    void MoveKnob(engine::Vec2 screenPoint);
    void Write(engine::Vec2 value);

    engine::input::InputSystem* input_;
    engine::input::Control stick_;
    engine::ui::Element* background_;
    engine::ui::Element* knob_;
    float movementRange_;
    engine::Vec2 initialPosition_{};
    engine::Vec2 value_{};
    bool pressed_ = false;
};

}  // namespace gameplay::input
