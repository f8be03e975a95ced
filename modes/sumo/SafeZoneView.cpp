#include "modes/sumo/SafeZoneView.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/world/Collider.h"

namespace modes::sumo {

void SafeZoneView::ReadFields(const nlohmann::json& fields) { ArrowTexture = fields.value("ArrowTexture", std::string()); }

SafeZoneView::Inside* SafeZoneView::Find(const engine::world::Collider& collider) {
    for (Inside& entry : inside_) {
        if (entry.collider.Get() == &collider) return &entry;
    }
    return nullptr;
}

void SafeZoneView::OnTriggerEnter(engine::world::Collider& other) {
    if (Inside* entry = Find(other)) {
        entry->seen = true;
        return;
    }
    inside_.push_back({other.HandleAs<engine::world::Collider>(), true});
    TriggerEnter(other);
}

void SafeZoneView::OnTriggerExit(engine::world::Collider& other) {
    Inside* entry = Find(other);
    if (!entry) return;
    *entry = inside_.back();
    inside_.pop_back();
    TriggerExit(other);
}

void SafeZoneView::RaiseExitsOfTheUnseen() {
    for (std::size_t i = 0; i < inside_.size();) {
        engine::world::Collider* collider = inside_[i].collider.Get();
        if (collider && inside_[i].seen) {
            ++i;
            continue;
        }
        inside_[i] = inside_.back();
        inside_.pop_back();
        if (collider) TriggerExit(*collider);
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
    if (colliders_.empty()) {
        for (engine::world::Collider* collider : GetGameObject().GetComponentsInChildren<engine::world::Collider>()) {
            colliders_.push_back(collider->HandleAs<engine::world::Collider>());
        }
    }
    for (const auto& collider : colliders_) {
        if (engine::world::Collider* alive = collider.Get()) alive->Refresh();
    }
    for (Inside& entry : inside_) entry.seen = false;
    rebuilt_ = true;
}

void SafeZoneView::OnDisable() {
    inside_.clear();
    rebuilt_ = false;
}

}  // namespace modes::sumo
