/*
 * Makes the player through the factory and passes it to the match's player list and to the player
 * model, the latter being how PlayerController gets hold of it.
 */
#pragma once

#include <memory>

#include "core/participants/BasePlayerModel.h"
#include "core/participants/PlayersModel.h"
#include "core/scopes/IController.h"
#include "engine/di/LifecycleInterfaces.h"
#include "gameplay/player/PlayerFactory.h"

namespace gameplay::player {

// Creates the player when the match scope initialises and announces it.
class PlayerCreateController : public core::scopes::IController, public engine::di::IInitializable {
public:
    PlayerCreateController(std::shared_ptr<core::participants::PlayerModel> playerModel, std::shared_ptr<PlayerFactory> factory,
                           std::shared_ptr<core::participants::PlayersModel> players)
        : playerModel_(std::move(playerModel)), factory_(std::move(factory)), players_(std::move(players)) {}

    void Initialize() override {
        // If the factory throws, neither the list nor the model has been touched.
        std::shared_ptr<core::participants::IGameParticipant> player = factory_->Create();
        players_->AddPlayer(player);
        // Comes after AddPlayer so that code reacting to the new player already finds it in the
        // list; the pointer is moved because this is its last use.
        playerModel_->SetPlayer(std::move(player));
    }

private:
    std::shared_ptr<core::participants::PlayerModel> playerModel_;
    std::shared_ptr<PlayerFactory> factory_;
    std::shared_ptr<core::participants::PlayersModel> players_;
};

}  // namespace gameplay::player
