#pragma once

#include "engine/events/Event.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ObjectHandle.h"
#include "gameplay/car/IExplodable.h"

namespace engine::world {
class Rigidbody;
}

namespace gameplay::car {

// A prop held still until something breaks it loose: breaking frees its body to fall,
// exploding breaks it and throws it. Subclasses (tiles, fragments, panels) override Break.
class ExplodableView : public IExplodable {
public:
    ExplodableView(engine::physics::PhysicsWorld& world, engine::physics::BodyId body) : world_(&world), body_(body) {}
    // A scene object's body: breaking goes through its Rigidbody component, so the
    // component's own kinematic flag stays true to the body (level tiles).
    explicit ExplodableView(engine::world::Rigidbody& rigidbody);
    virtual ~ExplodableView() = default;
    ExplodableView(const ExplodableView&) = delete;
    ExplodableView& operator=(const ExplodableView&) = delete;

    // Raised on every Break, a repeated one too.
    engine::Event<ExplodableView&> Broken;

    bool IsBroken() const { return broken_; }
    engine::physics::BodyId Body() const { return body_; }

    virtual void Break();
    void Explode(const engine::Vec3& force) override;
    void Explode(const engine::Vec3& force, const engine::Vec3& torque) override;
    // The physics engine's explosion force of that strength centred at the position.
    void Explode(float explosionForce, const engine::Vec3& explosionPosition, float explosionRadius) override;

protected:
    engine::physics::PhysicsWorld& World() const { return *world_; }

private:
    engine::physics::PhysicsWorld* world_ = nullptr;
    engine::physics::BodyId body_;
    engine::scene::ComponentHandle<engine::world::Rigidbody> rigidbody_;
    bool broken_ = false;
};

}  // namespace gameplay::car
