#pragma once

#include <memory>

#include "gameplay/input/BasePlayerInputController.h"
#include "gameplay/input/IMobileInputView.h"

namespace gameplay::input {

// Keyboard, mouse and gamepad: the base reading plus mouse look and wheel zoom.
class KeyboardInputController : public BasePlayerInputController {
public:
    // Shows the desktop HUD when there is one.
    KeyboardInputController(std::shared_ptr<InputProviderModel> inputModel, std::unique_ptr<GameControls> input,
                            std::shared_ptr<IInputHudView> hud);

    // The base tick, then look (the Look vector) and zoom (the wheel, -1 .. 1 a frame).
    void Tick() override;

private:
    std::shared_ptr<IInputHudView> hud_;
};

}  // namespace gameplay::input
