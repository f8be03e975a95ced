#pragma once

#include <functional>
#include <memory>

#include "gameplay/bots/BotSteering.h"
#include "gameplay/input/BaseInputController.h"

namespace gameplay::bots {

// A bot's driver: each frame its steering (straight line or navmesh path) turns the
// target into steer and throttle, written into the bot's own input model through the
// model's gates, exactly as a player's input controller writes it.
class BaseBotInputController final : public input::BaseInputController {
public:
    using CarStateSource = std::function<BotCarState()>;
    using DeltaSource = std::function<float()>;

    // `car` reads the bot's car each frame; `gameDelta` is the game clock's delta.
    BaseBotInputController(std::shared_ptr<input::InputProviderModel> model, std::unique_ptr<BotSteering> steering,
                           CarStateSource car, DeltaSource gameDelta);

    void Tick() override;

    engine::Event<>& ReachedTarget() { return steering_->ReachedTarget; }
    void SetTargetPosition(const engine::Vec3& position) { steering_->SetTargetPosition(position); }
    const engine::Vec3& TargetPosition() const { return steering_->TargetPosition(); }
    bool WaitingForTarget() const { return steering_->WaitingForTarget(); }
    float StopDuration() const { return steering_->StopDuration(); }
    void SetStopDuration(float seconds) { steering_->SetStopDuration(seconds); }
    void SetMaxAccelerationInput(float value);
    void SetCarStateSource(CarStateSource car) { car_ = std::move(car); }
    BotSteering& Steering() { return *steering_; }

private:
    std::unique_ptr<BotSteering> steering_;
    CarStateSource car_;
    DeltaSource gameDelta_;
};

}  // namespace gameplay::bots
