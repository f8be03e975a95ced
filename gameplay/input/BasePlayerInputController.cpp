/*
 * Feeds a player's actions into the input model by two routes. Pointer click and nitro-ad release
 * arrive through signals connected in the constructor, while the other actions handled here are
 * polled in Tick. Dispose ends both routes, and Tick does nothing afterwards.
 */
#include "gameplay/input/BasePlayerInputController.h"

namespace gameplay::input {

BasePlayerInputController::BasePlayerInputController(std::shared_ptr<InputProviderModel> inputModel,
                                                     std::unique_ptr<GameControls> input)
    : BaseInputController(std::move(inputModel)), input_(std::move(input)) {
    input_->Enable();
    // A raw pointer is enough: the base class shares ownership of the model, and the destructor
    // clears the signals before the base is destroyed.
    InputProviderModel* model = &InputModel();
    signals_ += input_->Player().PointerClick->Performed().Connect(
        [model](const engine::input::InputAction&) { model->TriggerPointerClick(); });
    signals_ += input_->Player().BoostAd->Canceled().Connect(
        [model](const engine::input::InputAction&) { model->TriggerNitroAdInput(); });
}

BasePlayerInputController::~BasePlayerInputController() { BasePlayerInputController::Dispose(); }

void BasePlayerInputController::Tick() {
    // Disposing resets the action pointers to null, so they must not be read after it.
    if (input_->IsDisposed()) return;
    GameControls::PlayerActions& actions = input_->Player();
    InputProviderModel& model = InputModel();
    if (actions.Shoot->Triggered()) model.TriggerShootInput();
    if (actions.Pause->Triggered()) model.TriggerPauseInput();
    if (actions.Jump->Triggered()) model.TriggerJumpInput();
    // A listener above may have disposed this controller (leaving the match from the pause).
    if (input_->IsDisposed()) return;
    model.SetSteerInput(actions.Steer->ReadValue());
    model.SetAccelerationInput(actions.Drive->ReadValue());
    model.SetHandbrakeInput(actions.Brake->IsInProgress() ? 1.0f : 0.0f);
    model.SetBoostInput(actions.Boost->IsInProgress());
}

void BasePlayerInputController::Dispose() {
    // Disconnected first, while the actions still exist, so nothing raised during the disabling
    // reaches the model.
    signals_.Clear();
    input_->Dispose();
}

}  // namespace gameplay::input
