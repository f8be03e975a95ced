#include "bench/common/BareCars.h"

#include <string>

#include "vehicle/car/VehicleConfigLoader.h"

namespace bench {

using namespace engine::physics;

BareCars::BareCars(int count) {
    BodyDesc ground;
    ground.type = BodyType::Static;
    ground.position = {0, -0.5f, 0};
    ColliderDesc floor;
    floor.halfExtents = {400.0f, 0.5f, 400.0f};
    world_.AddCollider(world_.CreateBody(ground), floor);
    const auto config = vehicle::VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/vehicle_starter.json");
    for (int i = 0; i < count; ++i) {
        vehicle::ArcadeVehicleBuilder builder(config, world_);
        builder.UseSkidmark = false;
        cars_.push_back(builder.Build({static_cast<float>(i % 8) * 60.0f - 210.0f, 0.1f, static_cast<float>(i / 8) * 60.0f}));
        cars_.back()->Car().SetInput({0.4f, 1.0f, false});
    }
}

void BareCars::Step() {
    for (auto& car : cars_) car->Car().UpdatePhysic(kFixedStepSeconds);
    world_.Step(kFixedStepSeconds);
    world_.DispatchContacts();
}

}  // namespace bench
