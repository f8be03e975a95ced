// Handling numbers of every shipped car on a flat plane, recorded as counters so tuning
// changes show: 0-100 km/h, top speed after 10 s against MaxSpeed, stopping distance from
// 100 km/h, and lateral acceleration and turn radius at full steer from 20 m/s.
#include <array>
#include <cmath>
#include <string>

#include <benchmark/benchmark.h>

#include "vehicle/car/DriveTest.h"

namespace {

using vehicle::DriveTest;
using vehicle::DriveTestLevel;
using vehicle::VehicleInput;

constexpr std::array<const char*, 6> kCars{"vehicle_starter", "vehicle_runner", "vehicle_brute",
                                           "vehicle_rocket", "vehicle_tank", "vehicle_buggy"};
constexpr float kStep = 0.02f;
// 100 / 3.6 in metres per second, the unit of the forward speed.
constexpr float k100KmH = 27.777779f;

// Builds a new test world and car, so no measurement inherits speed, position or suspension state
// from the one before.
std::unique_ptr<DriveTest> Session(const char* car) {
    return std::make_unique<DriveTest>(
        DriveTestLevel::FlatPlane(500.0f),
        vehicle::VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/" + car + ".json"), false);
}

float Forward(DriveTest& t) { return t.Car().Car().Velocity().Forward; }

// Full throttle until the forward speed reaches `speed`, for at most 20 s.
void AccelerateTo(DriveTest& t, float speed) {
    for (int i = 0; i < 1000 && Forward(t) < speed; ++i) {
        t.SetInput({0.0f, 1.0f, false});
        t.FixedStep();
    }
}

void Drive(DriveTest& t, VehicleInput input, int steps) {
    for (int i = 0; i < steps; ++i) {
        t.SetInput(input);
        t.FixedStep();
    }
}

void BM_DriveQuality(benchmark::State& state) {
    const char* car = kCars[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(car);
    for (auto _ : state) {
        auto t = Session(car);
        // 50 steps of 0.02 s without input give the car one second to settle before it is
        // measured.
        Drive(*t, {}, 50);
        // Stays at -1 in the counters when the car does not reach 100 km/h within the run.
        float zeroTo100 = -1.0f;
        // All 500 steps (10 s) run even after 100 km/h is reached, because the top speed is read
        // at the end. The step has already been made when the speed is checked, hence i + 1:
        // reaching it at i = 199 gives 4.0 s.
        for (int i = 0; i < 500; ++i) {
            Drive(*t, {0.0f, 1.0f, false}, 1);
            if (zeroTo100 < 0.0f && Forward(*t) >= k100KmH) zeroTo100 = static_cast<float>(i + 1) * kStep;
        }
        state.counters["zero_to_100_s"] = zeroTo100;
        state.counters["top_speed"] = Forward(*t);
        state.counters["max_speed"] = t->Car().Car().GetAccelerationConfig().MaxSpeed;

        auto brake = Session(car);
        Drive(*brake, {}, 50);
        // A slow car brakes from 90% of its own MaxSpeed: with 25 m/s the target is 22.5 m/s, or
        // 81 km/h. The speed actually reached is recorded, as stopping distances compare only at
        // equal starting speeds.
        AccelerateTo(*brake, std::min(k100KmH, 0.9f * brake->Car().Car().GetAccelerationConfig().MaxSpeed));
        const float startZ = brake->Car().Car().Pose().Position.z;
        state.counters["brake_from_kmh"] = Forward(*brake) * 3.6f;
        // Ends the braking after at most 999 steps, about 20 s, if the car does not slow to 0.5
        // m/s.
        int guard = 0;
        while (Forward(*brake) > 0.5f && ++guard < 1000) Drive(*brake, {0.0f, -1.0f, false}, 1);
        state.counters["stopping_m"] = brake->Car().Car().Pose().Position.z - startZ;

        auto corner = Session(car);
        Drive(*corner, {}, 50);
        AccelerateTo(*corner, std::min(20.0f, 0.9f * corner->Car().Car().GetAccelerationConfig().MaxSpeed));
        // Two seconds of full steer without throttle, so the speed is read again afterwards
        // instead of assuming the 20 m/s at entry.
        Drive(*corner, {1.0f, 0.0f, false}, 100);
        const auto& world = corner->Car().Car().World();
        const auto body = corner->Car().Car().Body();
        const float speed = world.LinearVelocity(body).Length();
        const float yawRate = std::fabs(world.AngularVelocity(body).y);
        // In a steady turn the lateral acceleration is speed times yaw rate and the radius is
        // speed over yaw rate: 15 m/s at 0.6 rad/s gives 9 m/s², about 0.92 g, and 25 m. A radius
        // of 0 means the car hardly turned, which avoids dividing by almost nothing.
        state.counters["lateral_g"] = speed * yawRate / 9.81f;
        state.counters["turn_radius_m"] = yawRate > 1e-3f ? speed / yawRate : 0.0f;
        // Close to 1 when the car stands level; a low value shows that it tipped, which makes the
        // cornering numbers above meaningless.
        state.counters["upright"] = corner->Car().Car().Pose().Up.y;
    }
}

BENCHMARK(BM_DriveQuality)->DenseRange(0, static_cast<int>(kCars.size()) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
