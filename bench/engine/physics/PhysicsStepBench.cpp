// One fixed step of N car-sized bodies, each casting 4 wheel rays and adding 4 spring
// forces at points, against the same scene driven by Bullet's own btRaycastVehicle.
#include <array>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/common/BulletVehicleWorld.h"
#include "bench/common/SideBySide.h"
#include "bench/common/StaticFloor.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;
using namespace engine::physics;

constexpr float kCarMass = 1000.0f;
constexpr float kRestLength = 0.5f;
constexpr float kWheelRadius = 0.33f;
constexpr float kSpringRate = 40000.0f;
constexpr float kDamper = 3000.0f;
const std::array<Vec3, 4> kMounts{Vec3{-0.8f, 0, 1.3f}, Vec3{0.8f, 0, 1.3f}, Vec3{-0.8f, 0, -1.3f},
                                  Vec3{0.8f, 0, -1.3f}};

// Lays the cars out in rows of eight, 5 apart along x and 7 apart along z. Car 0 stands at x
// -17.5, car 7 at 17.5, and car 9 at x -12.5, z 7.
Vec3 CarStart(int i) { return {static_cast<float>(i % 8) * 5.0f - 17.5f, 1.0f, static_cast<float>(i / 8) * 7.0f}; }

// Cars built directly on PhysicsWorld, with the suspension worked out here from ray casts. cars_
// and lengths_ share one index: lengths_[c] holds the spring lengths of cars_[c] from the previous
// step.
class OwnCars {
public:
    explicit OwnCars(int count) {
        bench::AddStaticFloor(world_, 100.0f);
        for (int i = 0; i < count; ++i) {
            BodyDesc d;
            d.mass = kCarMass;
            d.position = CarStart(i);
            // Without this a car that has come to rest could drop out of the simulation and make
            // the step look cheaper.
            d.sleepAllowed = false;
            const BodyId car = world_.CreateBody(d);
            ColliderDesc hull;
            hull.halfExtents = {0.9f, 0.35f, 2.0f};
            hull.layer = 9;
            world_.AddCollider(car, hull);
            world_.SetCenterOfMass(car, {0, -0.2f, 0.1f});
            cars_.push_back(car);
            // Starting at rest length means the first damper velocity is measured from an unloaded
            // spring.
            lengths_.push_back({kRestLength, kRestLength, kRestLength, kRestLength});
        }
    }

    void Step() {
        for (std::size_t c = 0; c < cars_.size(); ++c) {
            const BodyId car = cars_[c];
            const Vec3 position = world_.Position(car);
            const Quat rotation = world_.Rotation(car);
            const Vec3 up = rotation * Vec3::Up();
            const std::array<BodyId, 1> self{car};
            QueryFilter filter;
            filter.hitTriggers = false;
            // The mounts lie inside the car's own hull (0.8 against a half width of 0.9, 1.3
            // against a half length of 2), so its body is left out of the query.
            filter.excludeBodies = self;
            for (std::size_t w = 0; w < kMounts.size(); ++w) {
                const Vec3 mount = position + rotation * kMounts[w];
                const auto hit = world_.Raycast(mount, -up, kRestLength + kWheelRadius, filter);
                // The ray spans spring plus wheel, 0.83, so taking off the radius leaves the
                // spring length. A hit at 0.73 gives 0.4; a miss gives the full 0.5.
                const float length = hit ? hit->distance - kWheelRadius : kRestLength;
                const float velocity = (length - lengths_[c][w]) / kFixedStepSeconds;
                // Stored before the miss check, so a wheel in the air returns to rest length and
                // its landing step measures compression from there.
                lengths_[c][w] = length;
                if (!hit) continue;
                // Velocity is negative while the spring shortens, so the damper then adds to the
                // push. At length 0.4 with no velocity the force is 0.1 times 40000, or 4000.
                const float force = (kRestLength - length) * kSpringRate - velocity * kDamper;
                world_.AddForceAtPosition(car, up * force, mount - up * length);
            }
            world_.AddRelativeForce(car, {0, 0, 2000}, ForceMode::Force);
        }
        // The world advances once after the loop, so the ray casts of every car see the same
        // unmoved scene.
        world_.Step(kFixedStepSeconds);
        world_.DispatchContacts();
    }

private:
    PhysicsWorld world_;
    std::vector<BodyId> cars_;
    std::vector<std::array<float, 4>> lengths_;
};

class BulletVehicles {
public:
    explicit BulletVehicles(int count) : hullShape_(btVector3(0.9f, 0.35f, 2.0f)), world_(100.0f) {
        std::array<bench::BulletWheel, kMounts.size()> wheels;
        for (std::size_t w = 0; w < kMounts.size(); ++w) {
            const Vec3& m = kMounts[w];
            // The last field is true for the mounts with positive z, indices 0 and 1. Step applies
            // engine force to the other two, 2 and 3.
            wheels[w] = {btVector3(m.x, m.y, m.z), kRestLength, kWheelRadius, m.z > 0};
        }
        for (int i = 0; i < count; ++i) {
            const Vec3 start = CarStart(i);
            world_.AddVehicle(hullShape_, kCarMass, btVector3(start.x, start.y, start.z), tuning_, wheels);
        }
    }

    void Step() {
        for (const auto& v : world_.Vehicles()) {
            v->applyEngineForce(500, 2);
            v->applyEngineForce(500, 3);
        }
        world_.Step(kFixedStepSeconds);
    }

private:
    // Declared before the world, which still holds bodies of this shape until it goes.
    btBoxShape hullShape_;
    btRaycastVehicle::btVehicleTuning tuning_;
    bench::BulletVehicleWorld world_;
};

// Scene needs a constructor taking the car count and a Step() method. The settling steps run
// before the timed loop and are not measured.
template <typename Scene>
void BM_Step(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i) scene.Step();  // let the cars settle on their springs
    for (auto _ : state) scene.Step();
    state.counters["cars"] = static_cast<double>(state.range(0));
}

// Both scenes stepped alternately, each timed on its own: the ratio is own / btRaycastVehicle.
void BM_OwnVersusRaycastVehicle(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    OwnCars own(count);
    BulletVehicles bullet(count);
    bench::TimeSideBySide(state, own, bullet, 50, "own");
}

BENCHMARK(BM_Step<OwnCars>)->Name("OwnCarsStep")->Arg(8)->Arg(32);
BENCHMARK(BM_Step<BulletVehicles>)->Name("RaycastVehicleStep")->Arg(8)->Arg(32);
BENCHMARK(BM_OwnVersusRaycastVehicle)->Arg(8)->Arg(32);

}  // namespace
