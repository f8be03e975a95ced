#pragma once

#include "core/scopes/BaseInstaller.h"
#include "engine/world/WorldServices.h"

namespace gameplay::player {

// Registers the match's human player: the car player factory, the player models, the
// player's input and PlayerEntryPoint.
class PlayerInstaller : public core::scopes::BaseInstaller {
public:
    explicit PlayerInstaller(engine::world::WorldServices& services) : services_(&services) {}

    void Inject(engine::di::ContainerBuilder& builder) override;

private:
    engine::world::WorldServices* services_;
};

}  // namespace gameplay::player
