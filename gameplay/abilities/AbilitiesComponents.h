#pragma once

#include "engine/input/Keyboard.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/world/WorldServices.h"

namespace gameplay::abilities {

// The level pieces designers place: "CarStopTrigger", "LetterTrigger",
// "AngularVelocityReducer", "LocalAxisTorqueController".
void RegisterAbilitiesComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services,
                                 const engine::input::Keyboard& keyboard);

}  // namespace gameplay::abilities
