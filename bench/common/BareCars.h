#pragma once

#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "vehicle/car/ArcadeVehicleBuilder.h"

namespace bench {

// BM_ArcadeCarsFixedStep's world: `count` starter cars driving circles on a large floor, 60
// m apart. One Step is each car's step, the world step and the contact dispatch.
class BareCars {
public:
    explicit BareCars(int count);
    void Step();

private:
    engine::physics::PhysicsWorld world_;
    std::vector<std::unique_ptr<vehicle::VehicleInstance>> cars_;
};

}  // namespace bench
