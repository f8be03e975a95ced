#pragma once

#include "engine/world/Collision.h"

namespace engine::world {

// Components that implement this (next to scene::Component) hear the contacts of the
// colliders on their object and, for a Rigidbody's object, of every collider attached to
// that body. Only enabled components on active objects are called, after each fixed step.
class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;

    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine::world
