#pragma once

#include "engine/physics/PhysicsWorld.h"

namespace bench {

// A static box floor 1 m thick with its top at y = 0, `halfExtent` out from the origin.
inline void AddStaticFloor(engine::physics::PhysicsWorld& world, float halfExtent) {
    engine::physics::BodyDesc ground;
    ground.type = engine::physics::BodyType::Static;
    ground.position = {0, -0.5f, 0};
    engine::physics::ColliderDesc floor;
    floor.halfExtents = {halfExtent, 0.5f, halfExtent};
    world.AddCollider(world.CreateBody(ground), floor);
}

}  // namespace bench
