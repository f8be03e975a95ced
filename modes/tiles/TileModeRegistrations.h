#pragma once

#include "engine/di/ContainerBuilder.h"

namespace engine::scene {
class SceneManager;
}
namespace engine::world {
class PhysicsScene;
}

namespace modes::tiles {

class BombRootView;

// What Hunter and Prey share in their scene scope: the bomb pool and its factory (blasts
// reach the physics, the scene's navmesh when there is one, and the scene), the shooter
// factory, the standing tiles, the prey bots as the mode's bots and the broken tiles' fall
// controller. Needs the level installer's ExplodableTilesRootView and an
// ITileDestructionConfig.
void RegisterTileMode(engine::di::ContainerBuilder& builder, engine::world::PhysicsScene* physics,
                      engine::scene::SceneManager& scene, BombRootView* bombRoot);

}  // namespace modes::tiles
