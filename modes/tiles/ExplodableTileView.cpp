/*
 * Forwards breaks and blasts to a view built on the tile's Rigidbody, and raises the tile's own
 * event when that view breaks. Each forwarding call binds first, so it works even before Awake.
 */
#include "modes/tiles/ExplodableTileView.h"

#include "engine/scene/GameObject.h"
#include "engine/world/Rigidbody.h"

namespace modes::tiles {

void ExplodableTileView::Bind() {
    if (view_) return;
    auto* rigidbody = GetComponent<engine::world::Rigidbody>();
    // Without a Rigidbody the tile stays unbound: breaks and blasts do nothing, and the next call
    // tries again.
    if (rigidbody == nullptr) return;
    view_ = std::make_unique<gameplay::car::ExplodableView>(*rigidbody);
    broken_ = view_->Broken.Connect([this](gameplay::car::ExplodableView&) { Broken(*this); });
}

void ExplodableTileView::Break() {
    Bind();
    if (view_) view_->Break();
}

void ExplodableTileView::Explode(const engine::Vec3& force) {
    Bind();
    if (view_) view_->Explode(force);
}

void ExplodableTileView::Explode(const engine::Vec3& force, const engine::Vec3& torque) {
    Bind();
    if (view_) view_->Explode(force, torque);
}

void ExplodableTileView::Explode(float explosionForce, const engine::Vec3& explosionPosition, float explosionRadius) {
    Bind();
    if (view_) view_->Explode(explosionForce, explosionPosition, explosionRadius);
}

}  // namespace modes::tiles
