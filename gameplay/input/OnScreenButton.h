#pragma once

#include <functional>
#include <memory>

#include "engine/input/ControlPath.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Widget.h"
#include "gameplay/input/VirtualAxis.h"

namespace engine::input {
class InputSystem;
}

namespace gameplay::input {

// A touch button of the virtual gamepad: pressed while a finger is on it, it holds a gamepad
// button down, or gives its share to an axis (steer left and right, gas and brake).
class OnScreenButton final : public engine::ui::Widget,
                             public engine::ui::IPointerDownHandler,
                             public engine::ui::IPointerUpHandler {
public:
    // A button control.
    OnScreenButton(engine::input::InputSystem& input, engine::input::Control button);
    // A share of `axis` (`source` names the share, `value` is written while pressed).
    OnScreenButton(std::shared_ptr<VirtualAxis> axis, int source, float value);

    void OnPointerDown(engine::ui::PointerEventData& event) override;
    void OnPointerUp(engine::ui::PointerEventData& event) override;
    bool IsPressed() const { return pressed_; }
    // Lifts the button as a finger would (the scheme is hidden mid-press).
    void Release();

private:
    void Write(bool down);

    engine::input::InputSystem* input_ = nullptr;
    engine::input::Control button_{};
    std::shared_ptr<VirtualAxis> axis_;
    int source_ = 0;
    float value_ = 0.0f;
    bool pressed_ = false;
};

}  // namespace gameplay::input
