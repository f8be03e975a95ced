#pragma once

#include <functional>
#include <memory>

#include "gameplay/abilities/PlayerCarAbilities.h"

namespace gameplay::abilities {

// Makes the player's car abilities over the scene's services; the player factory asks it
// once per player.
class PlayerAbilitiesFactory {
public:
    explicit PlayerAbilitiesFactory(std::function<PlayerCarAbilities::Services()> services)
        : services_(std::move(services)) {}

    std::shared_ptr<PlayerCarAbilities> Create(const JumpConfig& jump) const {
        return std::make_shared<PlayerCarAbilities>(services_(), jump);
    }

private:
    std::function<PlayerCarAbilities::Services()> services_;
};

}  // namespace gameplay::abilities
