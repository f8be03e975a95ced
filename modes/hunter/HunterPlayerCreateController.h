#pragma once

#include <memory>

#include "core/scopes/IController.h"
#include "engine/di/LifecycleInterfaces.h"
#include "gameplay/input/InputControllerFactory.h"
#include "modes/hunter/HunterPlayer.h"
#include "modes/hunter/HunterPlayerFactory.h"

namespace modes::hunter {

// Creates the hunter with the device's input when the scope initialises and makes it the
// scene's player. It is not added to the participants: those are the prey bots.
class HunterPlayerCreateController final : public core::scopes::IController, public engine::di::IInitializable {
public:
    HunterPlayerCreateController(std::shared_ptr<HunterPlayerModel> playerModel, std::shared_ptr<HunterPlayerFactory> factory,
                                 std::shared_ptr<gameplay::input::InputControllerFactory> inputFactory,
                                 std::shared_ptr<gameplay::input::InputProviderModel> inputModel)
        : playerModel_(std::move(playerModel)),
          factory_(std::move(factory)),
          inputFactory_(std::move(inputFactory)),
          inputModel_(std::move(inputModel)) {}

    void Initialize() override {
        std::unique_ptr<gameplay::input::BaseInputController> input =
            inputFactory_ ? inputFactory_->Create(inputModel_) : nullptr;
        if (std::shared_ptr<HunterPlayer> hunter = factory_->Create(std::move(input), inputModel_)) {
            playerModel_->SetPlayer(std::move(hunter));
        }
    }

private:
    std::shared_ptr<HunterPlayerModel> playerModel_;
    std::shared_ptr<HunterPlayerFactory> factory_;
    std::shared_ptr<gameplay::input::InputControllerFactory> inputFactory_;
    std::shared_ptr<gameplay::input::InputProviderModel> inputModel_;
};

}  // namespace modes::hunter
