#include "gameplay/car/ExplodableView.h"

namespace gameplay::car {

using engine::physics::ForceMode;

void ExplodableView::Break() {
    world_->SetKinematic(body_, false);
    world_->WakeUp(body_);
    broken_ = true;
    Broken(*this);
}

void ExplodableView::Explode(const engine::Vec3& force) {
    Break();
    world_->AddForce(body_, force, ForceMode::Impulse);
}

void ExplodableView::Explode(const engine::Vec3& force, const engine::Vec3& torque) {
    Break();
    world_->AddForce(body_, force, ForceMode::Impulse);
    world_->AddTorque(body_, torque, ForceMode::Impulse);
}

void ExplodableView::Explode(float explosionForce, const engine::Vec3& explosionPosition, float explosionRadius) {
    Break();
    world_->AddExplosionForce(body_, explosionForce, explosionPosition, explosionRadius);
}

}  // namespace gameplay::car
