/*
 * Drives the player's model on a desktop. Construction shows the keyboard HUD once; after that
 * each tick runs the base reading first and then writes look and zoom through the model's gated
 * setters.
 */
#include "gameplay/input/KeyboardInputController.h"

#include <algorithm>

namespace gameplay::input {

KeyboardInputController::KeyboardInputController(std::shared_ptr<InputProviderModel> inputModel,
                                                 std::unique_ptr<GameControls> input,
                                                 std::shared_ptr<IInputHudView> hud)
    : BasePlayerInputController(std::move(inputModel), std::move(input)), hud_(std::move(hud)) {
    if (hud_) hud_->ShowKeyboardHud();
}

void KeyboardInputController::Tick() {
    BasePlayerInputController::Tick();
    // Tested after the base tick, so a dispose that happens during it also stops the reads below.
    if (IsDisposed()) return;
    GameControls::PlayerActions& actions = Input().Player();
    InputProviderModel& model = InputModel();
    // With EnableLook off the setter stores a zero vector, whatever the mouse did.
    model.SetLookDelta(actions.Look->ReadVector2());
    // Several wheel notches in one frame still make one step of zoom.
    model.SetZoomInput(std::clamp(actions.Zoom->ReadValue(), -1.0f, 1.0f));
}

}  // namespace gameplay::input
