#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/utilities/RandomSource.h"
#include "engine/events/Connection.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/scene/Component.h"
#include "engine/world/WorldServices.h"
#include "gameplay/abilities/VehicleLayerTrigger.h"

namespace engine::world {
class Rigidbody;
}

namespace gameplay::abilities {

// A letter sign of bricks over a trigger: the first car of the vehicle layers to drive
// through bursts it (every brick comes loose, flung away from the car and spun), the trigger
// switches off and the car is slowed once as by a stop trigger (a factor 0.3). Later cars
// meet no trigger. Designer field: "vehicleLayers" (layer names).
class LetterTrigger : public engine::scene::Component {
public:
    static constexpr float kCarSlowDown = 0.3f;

    explicit LetterTrigger(engine::world::WorldServices& services) : services_(&services) {}

    void ReadFields(const nlohmann::json& fields);
    void SetVehicleLayerMask(std::uint32_t mask) { vehicles_.SetVehicleLayerMask(mask); }
    bool Triggered() const { return triggered_; }
    std::size_t BrickCount() const { return bricks_.size(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { triggers_.Disconnect(); }

private:
    void Burst(engine::scene::GameObject& car, engine::physics::BodyId carBody);

    engine::world::WorldServices* services_;
    VehicleLayerTrigger vehicles_;
    std::vector<engine::world::Rigidbody*> bricks_;
    std::vector<engine::Vec3> torques_;
    core::utilities::RandomSource random_;
    bool triggered_ = false;
    engine::Connection triggers_;
};

}  // namespace gameplay::abilities
