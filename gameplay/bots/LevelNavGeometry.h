#pragma once

#include <cstdint>

#include "engine/nav/NavGeometry.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine::scene {
class SceneManager;
}

namespace gameplay::bots {

// The walkable geometry of a loaded level: every active, non-trigger collider that does
// not move (no Rigidbody, or a kinematic one) on a layer of `layerMask`. Boxes go in as
// solid boxes and cylinders as closed prisms; other shapes are skipped (levels are built
// of boxes and cylinders).
engine::nav::NavGeometry CollectLevelNavGeometry(const engine::scene::SceneManager& scene,
                                                 std::uint32_t layerMask = engine::physics::kAllLayers);

}  // namespace gameplay::bots
