#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/world/WorldServices.h"

namespace gameplay::match {

// Registers the match scene's component types for scene files: "GeneralGameInstaller",
// "GameModeInstaller", "GameOverInstaller", "FinishZoneGameOverInstaller",
// "SpawnPointRootView", "TriggerZoneView", "TriggerZonesListView", "FinishZoneView",
// "MusicPlayer". `services` must outlive the scenes.
void RegisterMatchComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services);

}  // namespace gameplay::match
