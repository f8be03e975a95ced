#pragma once

#include <memory>

#include "core/state/DamageSourceType.h"
#include "engine/scene/Component.h"
#include "gameplay/car/HealthModel.h"

namespace gameplay::car {

// The part of a car that takes hits, on the car object: forwards damage and kills to the
// car's health model (set by whoever owns the model, null until then).
class DamageTakerView : public engine::scene::Component {
public:
    using SourcePtr = std::shared_ptr<const core::state::IDamageSource>;

    void SetHealth(std::shared_ptr<HealthModel> health) { health_ = std::move(health); }
    const std::shared_ptr<HealthModel>& Health() const { return health_; }

    void TakeDamage(float amount, SourcePtr source) {
        if (health_) health_->TakeDamage(amount, std::move(source));
    }
    void Kill(SourcePtr source) {
        if (health_) health_->Kill(std::move(source));
    }

private:
    std::shared_ptr<HealthModel> health_;
};

}  // namespace gameplay::car
