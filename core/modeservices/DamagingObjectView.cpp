/*
 * Turns the physics world's trigger events, which come per collider, into one TriggerEnter per
 * touching object. OnEnable subscribes and keeps the events of this object's own collider; OnEnter
 * and OnExit then count the touching colliders of each owner in inside_. OnDisable drops both the
 * subscription and the counts, so the next enable starts from an empty list.
 */
#include "core/modeservices/DamagingObjectView.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/world/Collider.h"
#include "engine/world/PhysicsScene.h"
#include "engine/world/Rigidbody.h"
#include "engine/world/WorldServices.h"

namespace core::modeservices {

engine::world::Rigidbody* DamagingObjectView::Body() const { return GetComponent<engine::world::Rigidbody>(); }

engine::world::Collider* DamagingObjectView::TriggerCollider() const { return GetComponent<engine::world::Collider>(); }

std::optional<engine::Vec3> DamagingObjectView::ClosestPoint(const engine::Vec3& point) const {
    const engine::world::Collider* collider = TriggerCollider();
    engine::world::PhysicsScene* physics = services_->Physics();
    if (collider == nullptr || physics == nullptr || !collider->IsInPhysics()) return std::nullopt;
    return physics->World().ClosestPoint(collider->Id(), point);
}

void DamagingObjectView::OnEnable() {
    engine::world::PhysicsScene* physics = services_->Physics();
    if (physics == nullptr) return;
    inside_.reserve(8);
    triggers_ = physics->World().Triggers().Connect([this](const engine::physics::TriggerEvent& event) {
        // A Stay event let through would land in the else branch below and be counted as an exit.
        if (!event.isTrigger || event.phase == engine::physics::ContactPhase::Stay) return;
        const engine::world::Collider* own = TriggerCollider();
        // The subscription is to the physics world, not to one collider, so events of other
        // triggers are dropped here.
        if (own == nullptr || !own->IsInPhysics() || !(own->Id() == event.collider)) return;
        if (event.phase == engine::physics::ContactPhase::Enter) {
            OnEnter(event.otherOwner);
        } else {
            OnExit(event.otherOwner);
        }
    });
}

void DamagingObjectView::OnDisable() {
    triggers_.Disconnect();
    inside_.clear();
}

void DamagingObjectView::OnEnter(std::uint64_t owner) {
    auto found = std::find_if(inside_.begin(), inside_.end(), [owner](const Inside& e) { return e.owner == owner; });
    if (found != inside_.end()) {
        ++found->colliders;
        return;
    }
    // Recorded before TriggerEnter is raised, and also when the owner no longer resolves to an
    // object, so that later enters and exits still find their entry.
    inside_.push_back({owner, 1});
    engine::world::PhysicsScene* physics = services_->Physics();
    engine::scene::GameObject* other = physics != nullptr ? physics->ObjectFromOwner(owner) : nullptr;
    if (other != nullptr) TriggerEnter(*other);
}

void DamagingObjectView::OnExit(std::uint64_t owner) {
    auto found = std::find_if(inside_.begin(), inside_.end(), [owner](const Inside& e) { return e.owner == owner; });
    // An exit without an entry is ignored, such as one whose enter came before OnDisable cleared
    // the list. With two colliders inside, the first exit lowers the count to 1 and returns; the
    // second reaches 0 and removes the entry.
    if (found == inside_.end() || --found->colliders > 0) return;
    *found = inside_.back();
    inside_.pop_back();
}

}  // namespace core::modeservices
