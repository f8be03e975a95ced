/*
 * Builders for small physics scenes. A body is created from a description first and its collider
 * is attached through the returned handle, so callers get a body that can already collide.
 * Stepping is paired with contact dispatch at the shared fixed time step.
 */
#pragma once

#include "engine/physics/PhysicsWorld.h"

namespace engine::physics::test {

inline constexpr float kDt = kFixedStepSeconds;

inline ColliderDesc Box(Vec3 half, int layer = 0, std::uint64_t owner = 0) {
    ColliderDesc c;
    c.type = ShapeType::Box;
    c.halfExtents = half;
    c.layer = layer;
    c.owner = owner;
    return c;
}

inline ColliderDesc Sphere(float radius, int layer = 0, std::uint64_t owner = 0) {
    ColliderDesc c;
    c.type = ShapeType::Sphere;
    c.radius = radius;
    c.layer = layer;
    c.owner = owner;
    return c;
}

inline BodyId AddBox(PhysicsWorld& world, BodyType type, Vec3 position, Vec3 half, float mass = 1.0f,
                     int layer = 0, std::uint64_t owner = 0) {
    BodyDesc d;
    d.type = type;
    d.mass = mass;
    d.position = position;
    d.owner = owner;
    const BodyId body = world.CreateBody(d);
    world.AddCollider(body, Box(half, layer, owner));
    return body;
}

inline BodyId AddGround(PhysicsWorld& world, int layer = 0, std::uint64_t owner = 0) {
    // The centre lies half a unit down and the half height is 0.5, so the top face is at y = 0.
    return AddBox(world, BodyType::Static, {0, -0.5f, 0}, {50, 0.5f, 50}, 1.0f, layer, owner);
}

inline void RunSteps(PhysicsWorld& world, int steps) {
    for (int i = 0; i < steps; ++i) {
        world.Step(kDt);
        world.DispatchContacts();
    }
}

}  // namespace engine::physics::test
