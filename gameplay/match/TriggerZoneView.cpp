/*
 * Narrows the physics world's trigger events to bodies entering this object's own collider, and
 * raises TriggerEnter with the object found for the other owner.
 */
#include "gameplay/match/TriggerZoneView.h"

#include "engine/scene/GameObject.h"
#include "engine/world/Collider.h"
#include "engine/world/PhysicsScene.h"

namespace gameplay::match {

void TriggerZoneView::OnEnable() {
    engine::world::PhysicsScene* physics = services_->Physics();
    if (physics == nullptr) return;
    triggers_ = physics->World().Triggers().Connect([this, physics](const engine::physics::TriggerEvent& event) {
        if (event.phase != engine::physics::ContactPhase::Enter || !event.isTrigger) return;
        // The event source is shared by the world, so the collider id must match; an absent or
        // unregistered collider matches nothing.
        const engine::world::Collider* own = GetComponent<engine::world::Collider>();
        if (own == nullptr || !own->IsInPhysics() || !(own->Id() == event.collider)) return;
        if (engine::scene::GameObject* other = physics->ObjectFromOwner(event.otherOwner)) TriggerEnter(*this, *other);
    });
}

}  // namespace gameplay::match
