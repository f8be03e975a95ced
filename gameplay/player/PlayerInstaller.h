#pragma once

#include "core/scopes/BaseInstaller.h"
#include "engine/input/InputSystem.h"
#include "engine/world/WorldServices.h"

namespace gameplay::player {

// Registers the match's human player: the car player factory, the player models, the
// player's input and PlayerEntryPoint.
class PlayerInstaller : public core::scopes::BaseInstaller {
public:
    PlayerInstaller(engine::world::WorldServices& services, engine::input::InputSystem* input)
        : services_(&services), input_(input) {}

    void Inject(engine::di::ContainerBuilder& builder) override;

private:
    engine::world::WorldServices* services_;
    engine::input::InputSystem* input_;
};

}  // namespace gameplay::player
