// One fixed step of N arcade cars (the car step, then the world step) against the same
// bodies driven by Bullet's btRaycastVehicle, in the same program; the ratio is ours over
// Bullet's. Also the car step alone, and heap allocations inside it (goal: none).
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/common/BareCars.h"
#include "bench/common/BulletVehicleWorld.h"
#include "bench/common/SideBySide.h"
#include "bench/vehicle/AllocationCounter.h"

namespace {

using namespace engine;
using namespace engine::physics;

constexpr float kGroundHalf = 400.0f;

// The same hull, mass, mounts, rest length, radius and spring as the starter car, at the
// bare cars' starts.
class BulletVehicles {
public:
    explicit BulletVehicles(int count) : hullShape_(btVector3(0.9f, 0.35f, 1.9f)), world_(kGroundHalf) {
        tuning_.m_suspensionStiffness = 7.2f;  // per unit of sprung mass, as the starter's 7213 N/m over 1000 kg
        tuning_.m_suspensionCompression = 4.0f;
        tuning_.m_suspensionDamping = 5.0f;
        const float mass = 1000.0f;
        compound_.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 0)), &hullShape_);
        std::vector<bench::BulletWheel> wheels;
        for (float z : {1.3f, -1.3f}) {
            for (float x : {-0.8f, 0.8f}) wheels.push_back({btVector3(x, 0, z), 0.76f, 0.33f, z > 0});
        }
        for (int i = 0; i < count; ++i) {
            const Vec3 start = bench::BareCars::Start(i);
            world_.AddVehicle(compound_, mass, btVector3(start.x, start.y + 0.75f, start.z), tuning_, wheels);
        }
    }
    void Step() {
        for (const auto& car : world_.Vehicles()) {
            car->setSteeringValue(0.2f, 0);
            car->setSteeringValue(0.2f, 1);
            car->applyEngineForce(1500, 2);
            car->applyEngineForce(1500, 3);
        }
        world_.Step(kFixedStepSeconds);
    }

private:
    // Declared before the world, which still holds bodies of these shapes until it goes.
    btBoxShape hullShape_;
    btCompoundShape compound_;
    btRaycastVehicle::btVehicleTuning tuning_;
    bench::BulletVehicleWorld world_;
};

void BM_ArcadeCarsFixedStep(benchmark::State& state) {
    bench::BareCars cars(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i) cars.Step();
    for (auto _ : state) cars.Step();
    state.counters["cars"] = static_cast<double>(state.range(0));
    state.counters["us_per_car"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

// The car steps alone (forces, rays, curves), without the world step; manual time.
void BM_ArcadeCarStepOnly(benchmark::State& state) {
    bench::BareCars cars(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i) cars.Step();
    long allocations = 0;
    for (auto _ : state) {
        const long before = AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        cars.CarSteps();
        const auto t1 = std::chrono::steady_clock::now();
        allocations += AllocationCount() - before;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        cars.Step();  // keep the world moving between measured car steps
    }
    state.counters["allocations_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// Both scenes stepped alternately, each timed on its own.
void BM_ArcadeVersusRaycastVehicle(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    bench::BareCars own(count);
    BulletVehicles bullet(count);
    bench::TimeSideBySide(state, own, bullet, 100, "arcade");
}

BENCHMARK(BM_ArcadeCarsFixedStep)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArcadeCarStepOnly)->Arg(1)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArcadeVersusRaycastVehicle)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
