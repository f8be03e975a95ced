#pragma once

#include "engine/events/Event.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsWorld.h"

namespace gameplay::car {

// A prop held still until something breaks it loose: breaking frees its body to fall,
// exploding breaks it and throws it. Subclasses (tiles, fragments, panels) override Break.
class ExplodableView {
public:
    ExplodableView(engine::physics::PhysicsWorld& world, engine::physics::BodyId body) : world_(&world), body_(body) {}
    virtual ~ExplodableView() = default;
    ExplodableView(const ExplodableView&) = delete;
    ExplodableView& operator=(const ExplodableView&) = delete;

    // Raised on every Break, a repeated one too.
    engine::Event<ExplodableView&> Broken;

    bool IsBroken() const { return broken_; }
    engine::physics::BodyId Body() const { return body_; }

    virtual void Break();
    void Explode(const engine::Vec3& force);
    void Explode(const engine::Vec3& force, const engine::Vec3& torque);
    // The physics engine's explosion force of that strength centred at the position.
    void Explode(float explosionForce, const engine::Vec3& explosionPosition, float explosionRadius);

protected:
    engine::physics::PhysicsWorld& World() const { return *world_; }

private:
    engine::physics::PhysicsWorld* world_;
    engine::physics::BodyId body_;
    bool broken_ = false;
};

}  // namespace gameplay::car
