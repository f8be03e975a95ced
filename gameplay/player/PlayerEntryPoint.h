/*
 * Hands both controllers to the inherited manager. They are constructed before either is added, so
 * PlayerController is already subscribed by the time the other one creates the player.
 */
#pragma once

#include "core/scopes/BaseEntryPoint.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerCreateController.h"

namespace gameplay::player {

// The player's creation first, then its per-frame driving.
class PlayerEntryPoint : public core::scopes::BaseEntryPoint {
public:
    PlayerEntryPoint(std::shared_ptr<PlayerCreateController> create, std::shared_ptr<PlayerController> controller) {
        controllerManager_.AddController(std::move(create));
        controllerManager_.AddController(std::move(controller));
    }
};

}  // namespace gameplay::player
