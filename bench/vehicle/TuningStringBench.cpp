// Save and load of a tuned starter's equipped-tuning string (not a hot path).
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "vehicle/car/ArcadeVehicleBuilder.h"
#include "vehicle/car/ArcadeVehicleStateService.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace {

// A starter car with a colour, a rest length and a wheel applied, so the string has changes to
// carry. Member order matters: the car is built from the config and the world, so both are
// declared before it and are destroyed after it.
struct TunedStarter {
    TunedStarter()
        : config(vehicle::VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/vehicle_starter.json")),
          car(vehicle::ArcadeVehicleBuilder(config, world).Build()) {
        car->Customizer().Apply<engine::Color>(*config->BodyColor->Item(2), engine::Color(1.0f, 0.2f, 0.3f, 0.5f));
        car->Customizer().Apply<float>(*config->FrontRestLength->Item(0), 0.85f);
        car->Customizer().Apply(*config->Wheel->Item(1));
    }
    engine::physics::PhysicsWorld world;
    std::shared_ptr<const vehicle::ArcadeVehicleConfig> config;
    std::unique_ptr<vehicle::VehicleInstance> car;
};

void BM_TuningStringSave(benchmark::State& state) {
    TunedStarter tuned;
    vehicle::ArcadeVehicleStateService service(*tuned.config, tuned.car->Customizer());
    for (auto _ : state) benchmark::DoNotOptimize(service.Save());
}

void BM_TuningStringLoad(benchmark::State& state) {
    TunedStarter tuned;
    // The text comes from the same car it is loaded into, so each timed Load applies choices the
    // car already has, and making the string stays outside the loop.
    const std::string text = vehicle::ArcadeVehicleStateService(*tuned.config, tuned.car->Customizer()).Save();
    vehicle::ArcadeVehicleStateService service(*tuned.config, tuned.car->Customizer());
    for (auto _ : state) service.Load(text);
}

BENCHMARK(BM_TuningStringSave);
BENCHMARK(BM_TuningStringLoad);

}  // namespace
