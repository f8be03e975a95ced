/*
 * Turns configured layer names into a bit mask and narrows the physics world's trigger events to
 * one collider, one phase and those layers. ReadFields stores the names, Connect resolves them,
 * and the subscribed handler reads the mask when an event arrives. The handler keeps this object
 * and the owner by address, so both must outlive the returned connection.
 */
#include "gameplay/abilities/VehicleLayerTrigger.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/world/Collider.h"
#include "engine/world/PhysicsScene.h"

namespace gameplay::abilities {

void VehicleLayerTrigger::ReadFields(const nlohmann::json& fields) {
    if (fields.contains("vehicleLayers")) layerNames_ = fields.at("vehicleLayers").get<std::vector<std::string>>();
}

engine::Connection VehicleLayerTrigger::Connect(engine::world::WorldServices& services, const engine::scene::Component& owner,
                                                engine::physics::ContactPhase phase, CarHandler onCar) {
    engine::world::PhysicsScene* physics = services.Physics();
    if (physics == nullptr) return {};
    for (const std::string& name : layerNames_) {
        const int layer = physics->NameToLayer(name);
        // Bits add to a mask set earlier in code: layers 3 and 5 give 8 + 32 = 40. A negative
        // index is skipped, as it cannot be shifted by.
        if (layer >= 0) vehicleLayers_ |= 1u << static_cast<unsigned>(layer);
    }
    // A later Connect reuses the resolved mask. Without physics the early return keeps the names
    // for another try.
    layerNames_.clear();
    return physics->World().Triggers().Connect(
        [this, &owner, physics, phase, onCar = std::move(onCar)](const engine::physics::TriggerEvent& event) {
            if (event.phase != phase || !event.isTrigger) return;
            const engine::world::Collider* own = owner.GetComponent<engine::world::Collider>();
            if (own == nullptr || !own->IsInPhysics() || !(own->Id() == event.collider)) return;
            engine::scene::GameObject* other = physics->ObjectFromOwner(event.otherOwner);
            if (other == nullptr || ((vehicleLayers_ >> static_cast<unsigned>(other->Layer())) & 1u) == 0) return;
            onCar(physics->World(), *other, event.otherBody);
        });
}

}  // namespace gameplay::abilities
