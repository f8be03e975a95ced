/*
 * Builds cars of one config on a static floor, gives them one constant input, and steps them in a
 * fixed order: the cars' own steps first, so the world step takes in their forces, and the
 * contacts last.
 */
#include "bench/common/BareCars.h"

#include <string>

#include "bench/common/StaticFloor.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace bench {

using engine::physics::kFixedStepSeconds;

BareCars::BareCars(int count) {
    AddStaticFloor(world_, 400.0f);
    const auto config = vehicle::VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/vehicle_starter.json");
    for (int i = 0; i < count; ++i) {
        vehicle::ArcadeVehicleBuilder builder(config, world_);
        builder.UseSkidmark = false;
        cars_.push_back(builder.Build(Start(i)));
        cars_.back()->Car().SetInput({0.4f, 1.0f, false});
    }
}

// Car 9 is in column 1 of row 1: x = 60 - 210 = -150, z = 60. The offset centres each full row,
// from -210 to 210.
engine::Vec3 BareCars::Start(int i) {
    return {static_cast<float>(i % 8) * 60.0f - 210.0f, 0.1f, static_cast<float>(i / 8) * 60.0f};
}

void BareCars::CarSteps() {
    for (auto& car : cars_) car->Car().UpdatePhysic(kFixedStepSeconds);
}

void BareCars::Step() {
    CarSteps();
    world_.Step(kFixedStepSeconds);
    world_.DispatchContacts();
}

}  // namespace bench
