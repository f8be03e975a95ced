/*
 * Applies a hit to a car, and normalizes vectors with a guard against tiny lengths.
 */
#include "modes/minearena/DamagingHit.h"

#include "engine/scene/GameObject.h"
#include "gameplay/car/BaseCarView.h"
#include "gameplay/car/DamageTakerView.h"

namespace modes::minearena {

engine::Vec3 SafeNormalized(const engine::Vec3& v) {
    const float length = v.Length();
    return length < 0.00001f ? engine::Vec3{} : v * (1.0f / length);
}

bool HitCar(engine::scene::GameObject& object, float damage, const engine::Vec3& knockback,
            const std::shared_ptr<const core::state::IDamageSource>& source) {
    // Searches up the parents, so touching a child part of the car counts too.
    gameplay::car::DamageTakerView* taker = object.GetComponentInParent<gameplay::car::DamageTakerView>();
    if (taker == nullptr) return false;
    taker->TakeDamage(damage, source);
    gameplay::car::BaseCarView* car = taker->GetComponent<gameplay::car::BaseCarView>();
    // A car with no built body still takes the damage and returns true; only the push is skipped.
    if (car != nullptr && car->IsBuilt()) car->World().AddForce(car->Body(), knockback, engine::physics::ForceMode::Acceleration);
    return true;
}

}  // namespace modes::minearena
