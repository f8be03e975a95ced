#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/world/PhysicsListener.h"

namespace gameplay::car {
class DestructionView;
}
namespace engine::world {
class Collider;
class MeshRenderer;
class Rigidbody;
}

namespace modes::tiles {

// The bomb object: its Rigidbody and collider on this object, its look on this object or
// a child, and its burst (a DestructionView on a child). Every contact raises CollisionEnter.
class HunterBombView final : public engine::scene::Component, public engine::world::PhysicsListener {
public:
    engine::Event<const engine::world::Collision&> CollisionEnter;

    // Falls again from rest, seen and solid.
    void Activate();
    // The burst; then still, kinematic, unseen and without its collider.
    void Explode();
    bool IsShown() const { return shown_; }

    void OnCollisionEnter(const engine::world::Collision& collision) override { CollisionEnter(collision); }

private:
    void Show(bool shown);

    bool shown_ = true;
};

// The parent of every pooled bomb of the scene.
class BombRootView final : public engine::scene::Component {};

// The drop point carried by a hunter.
class BombShooterView final : public engine::scene::Component {};

}  // namespace modes::tiles
