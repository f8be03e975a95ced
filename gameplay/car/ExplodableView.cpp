/*
 * Frees a held body and throws it. Each Explode first calls the virtual Break, so a subclass's
 * override takes part, then applies its impulse through the Rigidbody if the handle still
 * resolves, otherwise through the physics world.
 */
#include "gameplay/car/ExplodableView.h"

#include "engine/world/Rigidbody.h"

namespace gameplay::car {

using engine::physics::ForceMode;

// world_ stays null here, so once the component is gone Break only sets the flag and raises
// Broken.
ExplodableView::ExplodableView(engine::world::Rigidbody& rigidbody) : rigidbody_(rigidbody.HandleAs<engine::world::Rigidbody>()) {}

void ExplodableView::Break() {
    if (engine::world::Rigidbody* rigidbody = rigidbody_.Get()) {
        rigidbody->SetIsKinematic(false);
    } else if (world_ != nullptr) {
        world_->SetKinematic(body_, false);
        world_->WakeUp(body_);
    }
    broken_ = true;
    Broken(*this);
}

void ExplodableView::Explode(const engine::Vec3& force) {
    // Must come first, since a kinematic body does not respond to impulses. The handle is resolved
    // again afterwards because Broken's listeners have run in between.
    Break();
    if (engine::world::Rigidbody* rigidbody = rigidbody_.Get()) {
        rigidbody->AddForce(force, ForceMode::Impulse);
    } else if (world_ != nullptr) {
        world_->AddForce(body_, force, ForceMode::Impulse);
    }
}

void ExplodableView::Explode(const engine::Vec3& force, const engine::Vec3& torque) {
    Break();
    if (engine::world::Rigidbody* rigidbody = rigidbody_.Get()) {
        rigidbody->AddForce(force, ForceMode::Impulse);
        rigidbody->AddTorque(torque, ForceMode::Impulse);
    } else if (world_ != nullptr) {
        world_->AddForce(body_, force, ForceMode::Impulse);
        world_->AddTorque(body_, torque, ForceMode::Impulse);
    }
}

void ExplodableView::Explode(float explosionForce, const engine::Vec3& explosionPosition, float explosionRadius) {
    Break();
    if (engine::world::Rigidbody* rigidbody = rigidbody_.Get()) {
        rigidbody->AddExplosionForce(explosionForce, explosionPosition, explosionRadius, 0.0f, ForceMode::Impulse);
    } else if (world_ != nullptr) {
        world_->AddExplosionForce(body_, explosionForce, explosionPosition, explosionRadius);
    }
}

}  // namespace gameplay::car
