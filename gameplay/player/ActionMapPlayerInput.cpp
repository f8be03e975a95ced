/*
 * Loads the controls file, finds the three driving actions once and copies their values into one
 * input record on each tick.
 */
#include "gameplay/player/ActionMapPlayerInput.h"

#include "engine/input/InputAction.h"

namespace gameplay::player {

ActionMapPlayerInput::ActionMapPlayerInput(const std::filesystem::path& controlsFile, engine::input::InputSystem& input)
    : asset_(engine::input::InputActionAsset::Load(controlsFile, input)) {
    steer_ = asset_->FindAction("Player/Steer");
    drive_ = asset_->FindAction("Player/Drive");
    brake_ = asset_->FindAction("Player/Brake");
    asset_->Enable();
}

void ActionMapPlayerInput::Tick() {
    // A missing action reads as no input, so the other actions still work without it.
    input_.Steer = steer_ != nullptr ? steer_->ReadValue() : 0.0f;
    input_.Throttle = drive_ != nullptr ? drive_->ReadValue() : 0.0f;
    input_.Handbrake = brake_ != nullptr && brake_->IsInProgress();
}

}  // namespace gameplay::player
