#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/events/Connection.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "engine/world/WorldServices.h"

namespace gameplay::abilities {

// What the level's car-only trigger volumes share: the vehicle layers (the designer field
// "vehicleLayers", layer names resolved against the scene's physics when the trigger is
// enabled, or a mask set in code) and a subscription that passes on only the events of the
// owner's own trigger collider with a car of those layers.
class VehicleLayerTrigger {
public:
    using CarHandler = std::function<void(engine::physics::PhysicsWorld& world, engine::scene::GameObject& car,
                                          engine::physics::BodyId carBody)>;

    void ReadFields(const nlohmann::json& fields);
    void SetVehicleLayerMask(std::uint32_t mask) { vehicleLayers_ = mask; }

    // `onCar` for each `phase` event of `owner`'s trigger collider with a car; nothing
    // (an empty connection) when the scene has no physics.
    engine::Connection Connect(engine::world::WorldServices& services, const engine::scene::Component& owner,
                               engine::physics::ContactPhase phase, CarHandler onCar);

private:
    std::vector<std::string> layerNames_;
    std::uint32_t vehicleLayers_ = 0;
};

}  // namespace gameplay::abilities
