// One fixed step of N arcade cars (the car step, then the world step) against the same
// bodies driven by Bullet's btRaycastVehicle, in the same program; the ratio is ours over
// Bullet's. Also the car step alone, and heap allocations inside it (goal: none).
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/common/SideBySide.h"
#include "bench/vehicle/AllocationCounter.h"

#include "vehicle/car/ArcadeVehicleBuilder.h"
#include "vehicle/car/VehicleConfigLoader.h"


namespace {

using namespace engine;
using namespace engine::physics;

// Bullet loses precision on boxes much larger than this (wheel rays start to miss).
constexpr float kGroundHalf = 400.0f;

Vec3 CarStart(int i) { return {static_cast<float>(i % 8) * 60.0f - 210.0f, 0.1f, static_cast<float>(i / 8) * 60.0f}; }

std::shared_ptr<const vehicle::ArcadeVehicleConfig> Starter() {
    static const auto config =
        vehicle::VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/vehicle_starter.json");
    return config;
}

class ArcadeCars {
public:
    explicit ArcadeCars(int count) {
        BodyDesc ground;
        ground.type = BodyType::Static;
        ground.position = {0, -0.5f, 0};
        ColliderDesc floor;
        floor.halfExtents = {kGroundHalf, 0.5f, kGroundHalf};
        world_.AddCollider(world_.CreateBody(ground), floor);
        for (int i = 0; i < count; ++i) {
            vehicle::ArcadeVehicleBuilder builder(Starter(), world_);
            builder.UseSkidmark = false;
            cars_.push_back(builder.Build(CarStart(i)));
            cars_.back()->Car().SetInput({0.4f, 1.0f, false});
        }
    }
    void CarSteps() {
        for (auto& car : cars_) car->Car().UpdatePhysic(kFixedStepSeconds);
    }
    void Step() {
        CarSteps();
        world_.Step(kFixedStepSeconds);
        world_.DispatchContacts();
    }

private:
    PhysicsWorld world_;
    std::vector<std::unique_ptr<vehicle::VehicleInstance>> cars_;
};

// The same hull, mass, mounts, rest length, radius and spring as the starter car.
class BulletVehicles {
public:
    explicit BulletVehicles(int count)
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          groundShape_(btVector3(kGroundHalf, 0.5f, kGroundHalf)), hullShape_(btVector3(0.9f, 0.35f, 1.9f)) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        btRigidBody::btRigidBodyConstructionInfo groundInfo(0, nullptr, &groundShape_);
        groundInfo.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
        ground_ = std::make_unique<btRigidBody>(groundInfo);
        world_.addRigidBody(ground_.get());
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
        tuning_.m_suspensionStiffness = 7.2f;  // per unit of sprung mass, as the starter's 7213 N/m over 1000 kg
        tuning_.m_suspensionCompression = 4.0f;
        tuning_.m_suspensionDamping = 5.0f;
        btVector3 inertia;
        const float mass = 1000.0f;
        compound_.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 0)), &hullShape_);
        compound_.calculateLocalInertia(mass, inertia);
        for (int i = 0; i < count; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &compound_, inertia);
            const Vec3 start = CarStart(i);
            info.m_startWorldTransform.setOrigin(btVector3(start.x, start.y + 0.75f, start.z));
            auto body = std::make_unique<btRigidBody>(info);
            body->setActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(body.get());
            auto car = std::make_unique<btRaycastVehicle>(tuning_, body.get(), raycaster_.get());
            car->setCoordinateSystem(0, 1, 2);
            for (float z : {1.3f, -1.3f}) {
                for (float x : {-0.8f, 0.8f}) {
                    car->addWheel(btVector3(x, 0, z), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.76f, 0.33f, tuning_,
                                  z > 0);
                }
            }
            world_.addAction(car.get());
            bodies_.push_back(std::move(body));
            cars_.push_back(std::move(car));
        }
    }
    ~BulletVehicles() {
        for (auto& car : cars_) world_.removeAction(car.get());
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
        world_.removeRigidBody(ground_.get());
    }
    void Step() {
        for (auto& car : cars_) {
            car->setSteeringValue(0.2f, 0);
            car->setSteeringValue(0.2f, 1);
            car->applyEngineForce(1500, 2);
            car->applyEngineForce(1500, 3);
        }
        world_.stepSimulation(kFixedStepSeconds, 0, kFixedStepSeconds);
    }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape groundShape_;
    btBoxShape hullShape_;
    btCompoundShape compound_;
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<btRigidBody> ground_;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btRaycastVehicle>> cars_;
};

void BM_ArcadeCarsFixedStep(benchmark::State& state) {
    ArcadeCars cars(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i) cars.Step();
    for (auto _ : state) cars.Step();
    state.counters["cars"] = static_cast<double>(state.range(0));
    state.counters["us_per_car"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

// The car steps alone (forces, rays, curves), without the world step; manual time.
void BM_ArcadeCarStepOnly(benchmark::State& state) {
    ArcadeCars cars(static_cast<int>(state.range(0)));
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
    ArcadeCars own(count);
    BulletVehicles bullet(count);
    bench::TimeSideBySide(state, own, bullet, 100, "arcade");
}

BENCHMARK(BM_ArcadeCarsFixedStep)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArcadeCarStepOnly)->Arg(1)->Arg(8)->Arg(32)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArcadeVersusRaycastVehicle)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
