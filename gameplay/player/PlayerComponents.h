#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/world/WorldServices.h"

namespace gameplay::player {

// Registers "PlayerInstaller" for scene files.
void RegisterPlayerComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services);

}  // namespace gameplay::player
