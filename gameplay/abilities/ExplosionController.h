#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/state/DamageSourceType.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ObjectHandle.h"
#include "gameplay/abilities/ExplosionConfig.h"

namespace gameplay::car {
class DamageTakerView;
}

namespace gameplay::abilities {

// One explosion where a shell hit: throws the dynamic bodies in its radius on the breakable
// layers, damages cars there when it does damage, and lives for ExplosionDuration seconds of
// its owner's frame time. The owner ticks it and destroys it once it is no longer alive.
class ExplosionController {
public:
    static constexpr std::size_t kMaxColliders = 50;
    // The car that takes damage for a collider's owner id, or null.
    using DamageLookup = std::function<car::DamageTakerView*(std::uint64_t owner)>;

    ExplosionController(engine::physics::PhysicsWorld& world, const ExplosionConfig& config,
                        const engine::Vec3& position, engine::scene::ObjectHandle effect, DamageLookup damage = {});
    ExplosionController(const ExplosionController&) = delete;
    ExplosionController& operator=(const ExplosionController&) = delete;

    void Explode();
    void Tick(float deltaTime);
    // Removes the blast effect.
    void Destroy();

    bool Alive() const { return alive_; }
    const engine::Vec3& Position() const { return position_; }
    // Bodies the blast threw.
    int BodiesThrown() const { return bodiesThrown_; }
    const engine::scene::ObjectHandle& Effect() const { return effect_; }

private:
    engine::physics::PhysicsWorld* world_;
    ExplosionConfig config_;
    engine::Vec3 position_;
    engine::scene::ObjectHandle effect_;
    DamageLookup damage_;
    std::shared_ptr<const core::state::IDamageSource> source_;
    std::array<engine::physics::OverlapHit, kMaxColliders> hits_{};
    std::array<engine::physics::BodyId, kMaxColliders> thrown_{};
    float lifetime_ = 0.0f;
    bool alive_ = false;
    int bodiesThrown_ = 0;
};

}  // namespace gameplay::abilities
