/*
 * Turns jump input into a push on the car, gated by a cooldown and a jump counter. The input event
 * and direct TryJump calls take the same path through CanJump and Jump, while Tick clears the
 * counter after landing. The vehicle is not owned and must stay alive until Dispose.
 */
#include "gameplay/abilities/CarJumpController.h"

#include "gameplay/car/BaseCarView.h"

namespace gameplay::abilities {

CarJumpController::CarJumpController(vehicle::ArcadeVehicle& vehicle, const JumpConfig& config,
                                     std::shared_ptr<input::InputProviderModel> inputModel,
                                     core::timers::TimerFactory& timers)
    : vehicle_(&vehicle),
      config_(config),
      inputModel_(std::move(inputModel)),
      cooldownTimer_(timers.Create(config.Cooldown, true)) {
    if (inputModel_) jumpInput_ = inputModel_->JumpInput().Connect([this] { TryJump(); });
}

CarJumpController::CarJumpController(car::BaseCarView& view, const JumpConfig& config,
                                     std::shared_ptr<input::InputProviderModel> inputModel,
                                     core::timers::TimerFactory& timers)
    : CarJumpController(view.Vehicle(), config, std::move(inputModel), timers) {}

bool CarJumpController::CanJump() const {
    if (vehicle_ == nullptr || !config_.EnableJump || CoolingDown()) return false;
    // With MaxJumpsCount 2, a jump from the ground makes the counter 1, one in the air makes it 2,
    // and a third has to wait for the ground.
    return vehicle_->IsGrounded() || jumpCounter_ < config_.MaxJumpsCount;
}

bool CarJumpController::TryJump() {
    if (!CanJump()) return false;
    Jump();
    return true;
}

void CarJumpController::Jump() {
    ++jumpCounter_;
    // Along the car's own up axis; the world applies it in the next physics step.
    vehicle_->World().AddRelativeForce(vehicle_->Body(), {0.0f, config_.Force, 0.0f},
                                       engine::physics::ForceMode::Acceleration);
    cooldownTimer_->SetMaxTime(config_.Cooldown);
    cooldownTimer_->Restart();
    // Raised last, so listeners already see the new count and the restarted cooldown.
    JumpPerformed();
}

void CarJumpController::Tick() {
    if (vehicle_ == nullptr) return;
    // Just after a jump the car can still count as grounded; waiting for the cooldown keeps that
    // jump counted.
    if (vehicle_->IsGrounded() && !CoolingDown()) jumpCounter_ = 0;
}

void CarJumpController::Dispose() {
    jumpInput_.Disconnect();
    cooldownTimer_.Reset();
    // With a null vehicle CanJump and Tick return early, so calls after Dispose do nothing.
    vehicle_ = nullptr;
}

}  // namespace gameplay::abilities
