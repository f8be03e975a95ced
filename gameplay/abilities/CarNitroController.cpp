/*
 * Runs a nitro tank as a small state machine. Tick refills or spends by state, reads the input
 * where the state allows it, then updates the effect and the gauge; FixedTick pushes the car while
 * it boosts. State changes go through SetNitroState, which also picks the refill speed and tells
 * the listeners.
 */
#include "gameplay/abilities/CarNitroController.h"

namespace gameplay::abilities {

// Speeds are the capacity divided by a time, so those times must not be zero. Capacity 100 with a
// partial time of 10 refills 10 per second, and an initial time of 3 starts the tank at 100 - 30 =
// 70, three seconds short of full. The tank's start value reads the partial speed, so that field
// must stay declared before it.
CarNitroController::CarNitroController(const NitroConfig& config, vehicle::ArcadeVehicle* vehicle,
                                       std::shared_ptr<input::InputProviderModel> inputModel, INitroUIView* gauge,
                                       INitroEffect* effect)
    : config_(config),
      vehicle_(vehicle),
      inputModel_(std::move(inputModel)),
      gauge_(gauge),
      effect_(effect),
      maxNitro_(config.Capacity),
      fullRegenerationSpeed_(config.Capacity / config.FullRegenerationTime),
      partialRegenerationSpeed_(config.Capacity / config.PartialRegenerationTime),
      usageSpeed_(config.Capacity / config.FullUsageTime),
      nitro_(config.Capacity - partialRegenerationSpeed_ * config.InitialRegenerationTime),
      regenerationSpeed_(partialRegenerationSpeed_) {}

void CarNitroController::SetNitroState(NitroState state) {
    if (state == state_) return;
    state_ = state;
    regenerationSpeed_ = state == NitroState::Locked ? fullRegenerationSpeed_ : partialRegenerationSpeed_;
    stateChanged_(state);
}

void CarNitroController::Tick(float deltaTime) {
    switch (state_) {
        case NitroState::Idle:
            // Refilling first lets a tank that fills up this frame start an instant boost in the
            // same frame.
            Refill(deltaTime);
            CheckInput();
            break;
        case NitroState::TryingToBoost:
            CheckInput();
            break;
        case NitroState::Boosting:
            Spend(deltaTime);
            CheckInput();
            break;
        case NitroState::Locked:
            // Input is not read while locked, so holding or releasing boost cannot end the lock.
            Refill(deltaTime);
            break;
        case NitroState::None:
            break;
    }
    if (effect_ != nullptr) {
        if (state_ == NitroState::Boosting && nitro_ > 0.0f) effect_->StartPlaying(false);
        else effect_->StopPlaying(false);
    }
    if (gauge_ != nullptr) gauge_->SetValues(nitro_, 0.0f, maxNitro_, state_ == NitroState::Locked);
}

void CarNitroController::Refill(float deltaTime) {
    nitro_ += regenerationSpeed_ * deltaTime;
    if (nitro_ >= maxNitro_) {
        nitro_ = maxNitro_;
        // RestoreNitro fills the tank without touching the state, so a locked tank that it filled
        // is unlocked here on the next tick.
        if (state_ == NitroState::Locked) SetNitroState(NitroState::Idle);
    }
}

void CarNitroController::Spend(float deltaTime) {
    if (nitro_ <= 0.0f) return;
    nitro_ -= usageSpeed_ * deltaTime;
    if (nitro_ <= 0.0f) {
        nitro_ = 0.0f;
        // Without the lock, TryingToBoost holds off refilling until boost is released; otherwise a
        // held button would spend each small refill at once.
        SetNitroState(config_.EnableEmptyLock ? NitroState::Locked : NitroState::TryingToBoost);
    }
}

void CarNitroController::CheckInput() {
    const bool boost = inputModel_ && inputModel_->BoostInput();
    if (!enableMovement_) {
        if (state_ != NitroState::Idle) SetNitroState(NitroState::Idle);
        return;
    }
    switch (state_) {
        case NitroState::Idle:
            if (boost && (!config_.InstantUsage || Full())) SetNitroState(NitroState::Boosting);
            break;
        case NitroState::Boosting:
            // An instant boost ignores the release and runs until the tank is empty or movement is
            // turned off.
            if (!config_.InstantUsage && !boost) SetNitroState(NitroState::Idle);
            break;
        case NitroState::TryingToBoost:
            if (!boost) SetNitroState(NitroState::Idle);
            break;
        case NitroState::Locked:
        case NitroState::None:
            break;
    }
}

void CarNitroController::FixedTick() {
    if (state_ != NitroState::Boosting || nitro_ <= 0.0f || vehicle_ == nullptr) return;
    vehicle_->World().AddRelativeForce(vehicle_->Body(), {0.0f, 0.0f, config_.Acceleration},
                                       engine::physics::ForceMode::VelocityChange);
}

}  // namespace gameplay::abilities
