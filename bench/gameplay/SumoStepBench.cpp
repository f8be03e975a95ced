// One frame of a Sumo match with exactly one fixed step in it (all headless work: the
// player's car and input, the bots' steering and cars, the round rules and the zone, the
// physics step and contact dispatch, a null renderer), with the player and 7 bots and with
// 10 bots, each next to one fixed step of bare arcade cars on a flat world (8 and 11, as
// BM_ArcadeCarsFixedStep steps them) in the same program; the ratio is match / bare cars.
// Goals in the release build: at most 0.2 ms with 7 bots, under 0.3 ms with 10.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameLauncher.h"
#include "bench/common/SideBySide.h"
#include "engine/host/EngineHost.h"
#include "engine/physics/PhysicsWorld.h"
#include "vehicle/car/ArcadeVehicleBuilder.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace {

using namespace engine;
using namespace engine::physics;

// BM_ArcadeCarsFixedStep's world: N starter cars driving on a large floor.
class BareCars {
public:
    explicit BareCars(int count) {
        BodyDesc ground;
        ground.type = BodyType::Static;
        ground.position = {0, -0.5f, 0};
        ColliderDesc floor;
        floor.halfExtents = {400.0f, 0.5f, 400.0f};
        world_.AddCollider(world_.CreateBody(ground), floor);
        const auto config =
            vehicle::VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/vehicle_starter.json");
        for (int i = 0; i < count; ++i) {
            vehicle::ArcadeVehicleBuilder builder(config, world_);
            builder.UseSkidmark = false;
            cars_.push_back(builder.Build({static_cast<float>(i % 8) * 60.0f - 210.0f, 0.1f, static_cast<float>(i / 8) * 60.0f}));
            cars_.back()->Car().SetInput({0.4f, 1.0f, false});
        }
    }
    void Step() {
        for (auto& car : cars_) car->Car().UpdatePhysic(kFixedStepSeconds);
        world_.Step(kFixedStepSeconds);
        world_.DispatchContacts();
    }

private:
    PhysicsWorld world_;
    std::vector<std::unique_ptr<vehicle::VehicleInstance>> cars_;
};

// The game itself, headless, on the Sumo scene with a bot count, the player driving in
// circles. Measured inside the opening pause and the first round, while every car drives.
class SumoMatch {
public:
    explicit SumoMatch(int bots) {
        app::LaunchOptions options;
        options.headless = true;
        options.scene = "mode_sumo";
        options.seed = 7;
        options.bots = bots;
        options.dataDir = (std::filesystem::temp_directory_path() / ("carparty_bench_sumo_" + std::to_string(bots))).string();
        std::filesystem::remove_all(options.dataDir);
        options.inputScript = std::string(CP_ASSETS_DIR) + "/input/scripts/sumo_circles.json";
        app::GameLauncher::Failure failure;
        game_ = app::GameLauncher::Create(options, failure);
        if (!game_) throw std::runtime_error(failure.message);
        game_->Host().RunFrames(60, kFixedStepSeconds);  // start-up, the scene load, the cars settle
    }
    void Step() { game_->Host().RunFrames(1, kFixedStepSeconds); }

private:
    std::unique_ptr<app::GameLauncher> game_;
};

void BM_SumoMatchFixedStep(benchmark::State& state) {
    const int bots = static_cast<int>(state.range(0));
    SumoMatch match(bots);
    BareCars bare(bots + 1);
    bench::TimeSideBySide(state, match, bare, 30, "sumo_match", "bare_cars");
    state.counters["bots"] = bots;
}
BENCHMARK(BM_SumoMatchFixedStep)->Arg(7)->Arg(10)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
