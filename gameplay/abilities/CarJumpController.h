#pragma once

#include <memory>

#include "core/timers/OwnedTimer.h"
#include "core/timers/TimerFactory.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "gameplay/abilities/JumpConfig.h"
#include "gameplay/input/InputProviderModel.h"
#include "vehicle/car/ArcadeVehicle.h"

namespace gameplay::car {
class BaseCarView;
}

namespace gameplay::abilities {

// Hops a car on its jump input: up to MaxJumpsCount jumps before it touches ground again,
// with a cooldown between two. Used by the player's car and by bots that jump (they fire
// their input model's jump, or call TryJump). The counter resets once the car is grounded
// after the cooldown. Lives as long as the car it was built for.
class CarJumpController {
public:
    CarJumpController(vehicle::ArcadeVehicle& vehicle, const JumpConfig& config,
                      std::shared_ptr<input::InputProviderModel> inputModel, core::timers::TimerFactory& timers);
    CarJumpController(car::BaseCarView& view, const JumpConfig& config,
                      std::shared_ptr<input::InputProviderModel> inputModel, core::timers::TimerFactory& timers);
    CarJumpController(const CarJumpController&) = delete;
    CarJumpController& operator=(const CarJumpController&) = delete;
    ~CarJumpController() { Dispose(); }

    // After each jump, so the owner can report it.
    engine::Event<> JumpPerformed;

    // Jumps when allowed; true when it did.
    bool TryJump();
    bool CanJump() const;
    // Each frame.
    void Tick();
    // Drops the timer and the input hook; later jump inputs do nothing.
    void Dispose();

    int JumpCounter() const { return jumpCounter_; }
    bool CoolingDown() const { return cooldownTimer_ && cooldownTimer_->InProgress(); }
    const JumpConfig& Config() const { return config_; }

private:
    void Jump();

    vehicle::ArcadeVehicle* vehicle_;
    JumpConfig config_;
    std::shared_ptr<input::InputProviderModel> inputModel_;
    core::timers::TimerHandle cooldownTimer_;
    engine::Connection jumpInput_;
    int jumpCounter_ = 0;
};

}  // namespace gameplay::abilities
