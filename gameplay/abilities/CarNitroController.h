#pragma once

#include <memory>

#include "gameplay/abilities/ICarNitro.h"
#include "gameplay/abilities/INitroEffect.h"
#include "gameplay/abilities/INitroUIView.h"
#include "gameplay/abilities/NitroConfig.h"
#include "gameplay/input/InputProviderModel.h"
#include "vehicle/car/ArcadeVehicle.h"

namespace gameplay::abilities {

// A car's nitro tank and its states. Holding boost spends the tank and pushes the car forward
// each physics step; the tank refills over time (faster or slower while locked). With
// InstantUsage a boost starts only from a full tank and runs it dry; with EnableEmptyLock an
// emptied tank locks until full. A new car gets a new controller and a new tank.
class CarNitroController final : public ICarNitro {
public:
    // `vehicle`, `gauge` and `effect` may be null (no push, no gauge, no look).
    CarNitroController(const NitroConfig& config, vehicle::ArcadeVehicle* vehicle,
                       std::shared_ptr<input::InputProviderModel> inputModel, INitroUIView* gauge,
                       INitroEffect* effect = nullptr);

    engine::Event<NitroState>& OnNitroStateChanged() override { return stateChanged_; }
    NitroState State() const override { return state_; }
    void RestoreNitro() override { nitro_ = maxNitro_; }

    // While off the car cannot boost (match start, revive, finish).
    void SetMovementEnabled(bool enabled) { enableMovement_ = enabled; }
    bool MovementEnabled() const { return enableMovement_; }
    void SetNitroUiView(INitroUIView* gauge) { gauge_ = gauge; }

    // Each frame with the frame's scaled seconds.
    void Tick(float deltaTime);
    // Each physics step.
    void FixedTick();

    float Nitro() const { return nitro_; }
    float MaxNitro() const { return maxNitro_; }
    float RegenerationSpeed() const { return regenerationSpeed_; }
    bool InstantBoost() const { return config_.InstantUsage; }
    const NitroConfig& Config() const { return config_; }

private:
    void SetNitroState(NitroState state);
    void Refill(float deltaTime);
    void Spend(float deltaTime);
    void CheckInput();
    bool Full() const { return nitro_ >= maxNitro_; }

    NitroConfig config_;
    vehicle::ArcadeVehicle* vehicle_;
    std::shared_ptr<input::InputProviderModel> inputModel_;
    INitroUIView* gauge_;
    INitroEffect* effect_;
    engine::Event<NitroState> stateChanged_;
    NitroState state_ = NitroState::Idle;
    bool enableMovement_ = true;
    float maxNitro_;
    float fullRegenerationSpeed_;
    float partialRegenerationSpeed_;
    float usageSpeed_;
    float nitro_;
    float regenerationSpeed_;
};

}  // namespace gameplay::abilities
