#pragma once

#include <span>

#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine::scene {
class GameObject;
}

namespace engine::world {

class Collider;
class Rigidbody;

// What a listener learns of a contact, seen from its own side. The pointers and points are
// valid during the call only; `collider` and `rigidbody` may be null (the other side's
// component is gone or it has no body of its own).
struct Collision {
    scene::GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // This side's velocity minus the other's at the contact, m/s.
    Vec3 relativeVelocity;
    // Total impulse the solver applied to this side in the step, N·s.
    Vec3 impulse;
    // Normals point from the other collider towards this one. Empty on exit.
    std::span<const physics::ContactPoint> contacts;
};

}  // namespace engine::world
