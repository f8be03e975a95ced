#pragma once

#include <memory>

#include "core/state/DamageSourceType.h"
#include "engine/math/Vec3.h"

namespace engine::scene {
class GameObject;
}

namespace modes::minearena {

// What a damaging object does to a car it touches, shared by the mines and Death skip's
// bar: the damage, then the knock-back force added to the car's body as an acceleration
// (mass-independent). False when the object is no car (no damage taker).
bool HitCar(engine::scene::GameObject& object, float damage, const engine::Vec3& knockback,
            const std::shared_ptr<const core::state::IDamageSource>& source);

// `v` normalized; zero when shorter than 0.00001, so no NaN reaches the physics world.
engine::Vec3 SafeNormalized(const engine::Vec3& v);

}  // namespace modes::minearena
