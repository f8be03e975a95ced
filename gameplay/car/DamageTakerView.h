#pragma once

#include <memory>

#include "core/state/DamageSourceType.h"
#include "engine/events/Event.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "gameplay/car/CarDestructionController.h"
#include "gameplay/car/HealthModel.h"

namespace gameplay::car {

// The part of a car that takes hits, on the car object: forwards damage and kills to the
// car's health model (set by whoever owns the model, null until then), and hits with a
// push to the car's destruction controller.
class DamageTakerView : public engine::scene::Component {
public:
    using SourcePtr = std::shared_ptr<const core::state::IDamageSource>;

    void SetHealth(std::shared_ptr<HealthModel> health) { health_ = std::move(health); }
    const std::shared_ptr<HealthModel>& Health() const { return health_; }

    void SetDestruction(std::weak_ptr<CarDestructionController> destruction) { destruction_ = std::move(destruction); }

    void TakeDamage(float amount, SourcePtr source) {
        if (health_) health_->TakeDamage(amount, std::move(source));
    }
    // A hit that pushed the car (`impulse` on it, world frame): a hit that counts also wears
    // panels off the side it landed on.
    void TakeDamage(float amount, SourcePtr source, const engine::Vec3& impulse) {
        if (!health_) return;
        const bool counts = health_->IsAlive() && health_->IsVulnerable();
        health_->TakeDamage(amount, std::move(source));
        if (!counts) return;
        if (auto destruction = destruction_.lock()) destruction->TakeHit(impulse, amount);
    }
    void Kill(SourcePtr source) {
        if (health_) health_->Kill(std::move(source));
    }

    // A throw by something that hit the car (a force vector, world frame); the car's owner
    // adds it to the body as an acceleration.
    engine::Event<const engine::Vec3&> KnockbackTaken;
    void Knockback(const engine::Vec3& force) { KnockbackTaken(force); }

private:
    std::shared_ptr<HealthModel> health_;
    std::weak_ptr<CarDestructionController> destruction_;
};

}  // namespace gameplay::car
