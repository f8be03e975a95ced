#pragma once

namespace engine::scene {
class ComponentRegistry;
}

namespace modes::tiles {

// Registers "ExplodableTilesRootView", "ExplodableTileView", "HunterBombView",
// "BombRootView", "BombShooterView", "DestructionView", "CooldownBarView" and
// "HunterLevelInstaller".
void RegisterTilesComponents(engine::scene::ComponentRegistry& registry);

}  // namespace modes::tiles
