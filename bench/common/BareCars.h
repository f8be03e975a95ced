#pragma once

#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "vehicle/car/ArcadeVehicleBuilder.h"

namespace bench {

// The arcade cars of bench_vehicle and the match benchmarks' baseline: `count` starter cars
// driving circles on a large floor, 60 m apart. One Step is each car's step, the world step
// and the contact dispatch.
class BareCars {
public:
    explicit BareCars(int count);

    // Where car `i` starts: eight to a row.
    static engine::Vec3 Start(int i);
    // The cars' own steps (forces, rays, curves) without the world step.
    void CarSteps();
    void Step();

private:
    engine::physics::PhysicsWorld world_;
    std::vector<std::unique_ptr<vehicle::VehicleInstance>> cars_;
};

}  // namespace bench
