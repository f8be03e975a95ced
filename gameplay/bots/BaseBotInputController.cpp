/*
 * Connects a bot's steering to its input model: each Tick feeds the car's state and the game delta
 * to the steering and writes the result as input.
 */
#include "gameplay/bots/BaseBotInputController.h"

#include "gameplay/input/InputProviderModel.h"

namespace gameplay::bots {

BaseBotInputController::BaseBotInputController(std::shared_ptr<input::InputProviderModel> model,
                                               std::unique_ptr<BotSteering> steering, CarStateSource car,
                                               DeltaSource gameDelta)
    : BaseInputController(std::move(model)),
      steering_(std::move(steering)),
      car_(std::move(car)),
      gameDelta_(std::move(gameDelta)) {
    MaxGasInput = steering_->Limits().MaxGas;
}

// The limit is held twice, here and in the steering, so both are set together.
void BaseBotInputController::SetMaxAccelerationInput(float value) {
    MaxGasInput = value;
    steering_->SetMaxAccelerationInput(value);
}

void BaseBotInputController::Tick() {
    const BotSteeringOutput output = steering_->Tick(car_(), gameDelta_ ? gameDelta_() : 0.0f);
    // An output left empty keeps the previous input in place.
    if (output.Steer) InputModel().SetSteerInput(*output.Steer);
    if (output.Throttle) InputModel().SetAccelerationInput(*output.Throttle);
}

}  // namespace gameplay::bots
