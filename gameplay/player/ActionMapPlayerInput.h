#pragma once

#include <filesystem>
#include <memory>

#include "engine/input/InputActionAsset.h"
#include "gameplay/player/IPlayerInput.h"

namespace gameplay::player {

// Driving input from the "Player" action map of GameControls.json: Steer, Drive and Brake
// (held). Stands in until the player's input model and controllers drive the car.
class ActionMapPlayerInput final : public IPlayerInput {
public:
    // Throws engine::input::InputActionError for a broken controls file.
    ActionMapPlayerInput(const std::filesystem::path& controlsFile, engine::input::InputSystem& input);

    void Tick() override;
    vehicle::VehicleInput GetVehicleInput() const override { return input_; }
    void ResetInput() override { input_ = {}; }

private:
    std::unique_ptr<engine::input::InputActionAsset> asset_;
    engine::input::InputAction* steer_ = nullptr;
    engine::input::InputAction* drive_ = nullptr;
    engine::input::InputAction* brake_ = nullptr;
    vehicle::VehicleInput input_;
};

}  // namespace gameplay::player
