#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "engine/events/Connection.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "engine/world/WorldServices.h"
#include "gameplay/abilities/VehicleLayerTrigger.h"

namespace gameplay::abilities {

// A level volume that brakes cars to a stop: each physics step a car inside loses
// `stopMultiplier` of its velocity and its driver's input is cut (no steer, no throttle,
// handbrake on). Designer fields: "vehicleLayers" (layer names), "stopMultiplier" (0.2).
class CarStopTrigger : public engine::scene::Component {
public:
    explicit CarStopTrigger(engine::world::WorldServices& services) : services_(&services) {}

    void ReadFields(const nlohmann::json& fields);
    void SetVehicleLayerMask(std::uint32_t mask) { vehicles_.SetVehicleLayerMask(mask); }
    void SetStopMultiplier(float multiplier) { stopMultiplier_ = multiplier; }

    // The slow-down of one car object with its body (no body: nothing).
    static void SlowDown(engine::physics::PhysicsWorld& world, engine::physics::BodyId body,
                         engine::scene::GameObject* carObject, float multiplier);

protected:
    void OnEnable() override;
    void OnDisable() override { triggers_.Disconnect(); }

private:
    engine::world::WorldServices* services_;
    VehicleLayerTrigger vehicles_;
    float stopMultiplier_ = 0.2f;
    engine::Connection triggers_;
};

}  // namespace gameplay::abilities
