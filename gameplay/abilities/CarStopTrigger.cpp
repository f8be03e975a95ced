/*
 * Brakes cars for as long as they touch a trigger volume. While the component is enabled, its
 * connection passes each Stay contact's car and body to SlowDown with the multiplier held at that
 * moment. SlowDown is static and keeps no state, so the letter sign can use it for a single
 * slow-down.
 */
#include "gameplay/abilities/CarStopTrigger.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "gameplay/car/BaseCarView.h"

namespace gameplay::abilities {

void CarStopTrigger::ReadFields(const nlohmann::json& fields) {
    vehicles_.ReadFields(fields);
    if (fields.contains("stopMultiplier")) stopMultiplier_ = fields.at("stopMultiplier").get<float>();
}

void CarStopTrigger::SlowDown(engine::physics::PhysicsWorld& world, engine::physics::BodyId body,
                              engine::scene::GameObject* carObject, float multiplier) {
    if (body.IsNull()) return;
    // The change is a share of the current speed, whatever the mass: at 0.2, 10 m/s drops to 8,
    // then 6.4. A multiplier above 1 would push the car backwards.
    world.AddForce(body, world.LinearVelocity(body) * -multiplier, engine::physics::ForceMode::VelocityChange);
    car::BaseCarView* view = carObject != nullptr ? carObject->GetComponent<car::BaseCarView>() : nullptr;
    if (view != nullptr && view->IsBuilt()) view->Vehicle().SetInput({0.0f, 0.0f, true});
}

void CarStopTrigger::OnEnable() {
    triggers_ = vehicles_.Connect(*services_, *this, engine::physics::ContactPhase::Stay,
                                  [this](engine::physics::PhysicsWorld& world, engine::scene::GameObject& car,
                                         engine::physics::BodyId body) { SlowDown(world, body, &car, stopMultiplier_); });
}

}  // namespace gameplay::abilities
