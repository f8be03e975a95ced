#include "gameplay/abilities/CarStopTrigger.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/world/Collider.h"
#include "engine/world/PhysicsScene.h"
#include "gameplay/car/BaseCarView.h"

namespace gameplay::abilities {

void CarStopTrigger::ReadFields(const nlohmann::json& fields) {
    if (fields.contains("vehicleLayers")) layerNames_ = fields.at("vehicleLayers").get<std::vector<std::string>>();
    if (fields.contains("stopMultiplier")) stopMultiplier_ = fields.at("stopMultiplier").get<float>();
}

void CarStopTrigger::SlowDown(engine::physics::PhysicsWorld& world, engine::physics::BodyId body,
                              engine::scene::GameObject* carObject, float multiplier) {
    if (body.IsNull()) return;
    world.AddForce(body, world.LinearVelocity(body) * -multiplier, engine::physics::ForceMode::VelocityChange);
    car::BaseCarView* view = carObject != nullptr ? carObject->GetComponent<car::BaseCarView>() : nullptr;
    if (view != nullptr && view->IsBuilt()) view->Vehicle().SetInput({0.0f, 0.0f, true});
}

void CarStopTrigger::OnEnable() {
    engine::world::PhysicsScene* physics = services_->Physics();
    if (physics == nullptr) return;
    for (const std::string& name : layerNames_) {
        const int layer = physics->NameToLayer(name);
        if (layer >= 0) vehicleLayers_ |= 1u << static_cast<unsigned>(layer);
    }
    layerNames_.clear();
    triggers_ = physics->World().Triggers().Connect([this, physics](const engine::physics::TriggerEvent& event) {
        if (event.phase != engine::physics::ContactPhase::Stay || !event.isTrigger) return;
        const engine::world::Collider* own = GetComponent<engine::world::Collider>();
        if (own == nullptr || !own->IsInPhysics() || !(own->Id() == event.collider)) return;
        engine::scene::GameObject* other = physics->ObjectFromOwner(event.otherOwner);
        if (other == nullptr || ((vehicleLayers_ >> static_cast<unsigned>(other->Layer())) & 1u) == 0) return;
        SlowDown(physics->World(), event.otherBody, other, stopMultiplier_);
    });
}

}  // namespace gameplay::abilities
