#pragma once

#include "engine/input/InputSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/WorldServices.h"

namespace gameplay::player {

// Registers "PlayerInstaller" for scene files; `input` may be null (no devices).
void RegisterPlayerComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services,
                              engine::input::InputSystem* input);

}  // namespace gameplay::player
