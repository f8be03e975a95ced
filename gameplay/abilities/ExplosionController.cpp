/*
 * Runs one blast from start to removal. Explode does all the throwing and damage at once and
 * starts the lifetime; Tick only counts time until Alive turns false, and Destroy then removes the
 * effect object. The physics world is held by plain pointer and must outlive the controller, while
 * the config is copied, so later edits to the original do not reach a running blast.
 */
#include "gameplay/abilities/ExplosionController.h"

#include <span>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/car/DamageTakerView.h"

namespace gameplay::abilities {

ExplosionController::ExplosionController(engine::physics::PhysicsWorld& world, const ExplosionConfig& config,
                                         const engine::Vec3& position, engine::scene::ObjectHandle effect,
                                         DamageLookup damage)
    : world_(&world),
      config_(config),
      position_(position),
      effect_(std::move(effect)),
      damage_(std::move(damage)),
      source_(std::make_shared<core::state::TypedDamageSource>(core::state::DamageSourceType::Damage)) {}

void ExplosionController::Explode() {
    alive_ = true;
    lifetime_ = 0.0f;
    engine::physics::QueryFilter filter;
    filter.layerMask = config_.BreakableLayerMask;
    filter.hitTriggers = false;
    // The results go into a fixed buffer of kMaxColliders entries, so one blast handles at most 50
    // colliders.
    const std::size_t count = world_->OverlapSphere(position_, config_.ExplosionRadius, std::span(hits_), filter);
    std::size_t thrownCount = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const engine::physics::OverlapHit& hit = hits_[i];
        // A body with several colliders is thrown once.
        bool seen = false;
        for (std::size_t j = 0; j < thrownCount && !seen; ++j) seen = thrown_[j] == hit.body;
        if (!seen) {
            // Each hit adds at most one entry and thrown_ is as long as hits_, so this index stays
            // in range.
            thrown_[thrownCount++] = hit.body;
            if (world_->AddExplosionForce(hit.body, config_.ExplosionForce, position_, config_.ExplosionRadius, 0.0f,
                                          engine::physics::ForceMode::Impulse))
                ++bodiesThrown_;
        }
        // This sits outside the seen check, so damage counts per collider: with Damage 10, a car
        // with three colliders in range takes 30 but is thrown once.
        if (config_.DoesDamage && damage_) {
            if (car::DamageTakerView* taker = damage_(hit.owner)) taker->TakeDamage(config_.Damage, source_);
        }
    }
}

void ExplosionController::Tick(float deltaTime) {
    if (!alive_) return;
    lifetime_ += deltaTime;
    // With a duration of 0 the first Tick ends the explosion.
    if (lifetime_ >= config_.ExplosionDuration) alive_ = false;
}

void ExplosionController::Destroy() {
    if (engine::scene::GameObject* effect = effect_.Get()) effect->Scene().Destroy(*effect);
    // Clearing the handle lets a second Destroy find nothing to remove.
    effect_ = {};
}

}  // namespace gameplay::abilities
