/*
 * Turns the physics world's per-collider trigger events into enters and exits per object, using a
 * list of the objects inside with their counts of touching pairs. When the zone's scale changes,
 * the physics step rebuilds the collider and clears counts and marks; bodies still inside are
 * reported again and marked, and the next step raises exits for the unmarked.
 */
#include "modes/sumo/SafeZoneView.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/world/Collider.h"
#include "engine/world/PhysicsScene.h"
#include "engine/world/WorldServices.h"

namespace modes::sumo {

void SafeZoneView::ReadFields(const nlohmann::json& fields) { ArrowTexture = fields.value("ArrowTexture", std::string()); }

void SafeZoneView::OnEnable() {
    engine::world::PhysicsScene* physics = services_->Physics();
    if (physics == nullptr) return;
    triggers_ = physics->World().Triggers().Connect([this, physics](const engine::physics::TriggerEvent& event) {
        if (!event.isTrigger || event.phase == engine::physics::ContactPhase::Stay) return;
        const engine::world::Collider* own = GetComponent<engine::world::Collider>();
        // The connection hears the whole world's triggers, so only events of this zone's own
        // collider pass.
        if (own == nullptr || !own->IsInPhysics() || !(own->Id() == event.collider)) return;
        engine::scene::GameObject* other = physics->ObjectFromOwner(event.otherOwner);
        if (other == nullptr) return;
        if (event.phase == engine::physics::ContactPhase::Enter) {
            OnEnter(*other);
        } else {
            OnExit(*other);
        }
    });
}

void SafeZoneView::OnDisable() {
    triggers_.Disconnect();
    inside_.clear();
    rebuilt_ = false;
}

SafeZoneView::Inside* SafeZoneView::Find(std::uint64_t serial) {
    for (Inside& entry : inside_) {
        if (entry.object.Get() != nullptr && entry.object.Get()->Serial() == serial) return &entry;
    }
    return nullptr;
}

// A car touching with three colliders is announced at the first and ends with a count of 3; later
// enters only raise the count and mark it as seen.
void SafeZoneView::OnEnter(engine::scene::GameObject& other) {
    if (Inside* entry = Find(other.Serial())) {
        ++entry->colliders;
        entry->seen = true;
        return;
    }
    inside_.push_back({other.Handle(), 1, true});
    TriggerEnter(other);
}

// Only the last touching pair to part raises the exit: a count of 3 needs three. The last entry
// fills the gap, as the list's order carries no meaning.
void SafeZoneView::OnExit(engine::scene::GameObject& other) {
    Inside* entry = Find(other.Serial());
    if (!entry || --entry->colliders > 0) return;
    *entry = inside_.back();
    inside_.pop_back();
    TriggerExit(other);
}

// The index stays put after a removal because the swapped-in last entry still needs its check.
// Objects that no longer exist are dropped without an exit.
void SafeZoneView::RaiseExitsOfTheUnseen() {
    for (std::size_t i = 0; i < inside_.size();) {
        engine::scene::GameObject* object = inside_[i].object.Get();
        if (object && inside_[i].seen) {
            ++i;
            continue;
        }
        inside_[i] = inside_.back();
        inside_.pop_back();
        if (object) TriggerExit(*object);
    }
}

void SafeZoneView::FixedUpdate() {
    // The previous step's contacts are in: whoever did not enter again after the rebuild left.
    if (rebuilt_) {
        RaiseExitsOfTheUnseen();
        rebuilt_ = false;
    }
    const engine::Vec3 scale = GetGameObject().GetTransform().LossyScale();
    if (scale.x == builtScale_.x && scale.y == builtScale_.y && scale.z == builtScale_.z) return;
    builtScale_ = scale;
    engine::world::Collider* own = GetComponent<engine::world::Collider>();
    if (own == nullptr) return;
    own->Refresh();
    // Zeroed because the pairs are counted afresh as bodies enter again.
    for (Inside& entry : inside_) {
        entry.colliders = 0;
        entry.seen = false;
    }
    rebuilt_ = true;
}

}  // namespace modes::sumo
