// One frame with one fixed step of each free mode's match with its full field (the player
// on its scripted input, the bots, the mode's controllers, the physics step and contact
// dispatch, a null renderer) next to one fixed step of as many bare arcade cars on a flat
// world (BM_ArcadeCarsFixedStep's scene), in the same program. Reports each one's
// microseconds and the ratio match / bare cars. Goal: at most 1.5.
#include <filesystem>
#include <memory>
#include <stdexcept>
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

using namespace engine::physics;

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
            cars_.push_back(builder.Build({static_cast<float>(i) * 6.0f, 0.1f, 0.0f}));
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

// The game itself, headless, on the mode's scene: a seed whose match lasts past the run.
class ModeMatch {
public:
    ModeMatch(const std::string& scene, const std::string& script, int seed) {
        app::LaunchOptions options;
        options.headless = true;
        options.scene = scene;
        options.seed = static_cast<std::uint64_t>(seed);
        options.dataDir = (std::filesystem::temp_directory_path() / ("carparty_bench_" + scene)).string();
        std::filesystem::remove_all(options.dataDir);
        options.inputScript = std::string(CP_ASSETS_DIR) + "/input/scripts/" + script;
        app::GameLauncher::Failure failure;
        game_ = app::GameLauncher::Create(options, failure);
        if (!game_) throw std::runtime_error(failure.message);
        game_->Host().RunFrames(30, kFixedStepSeconds);  // start-up and the scene load
    }
    void Step() { game_->Host().RunFrames(1, kFixedStepSeconds); }

private:
    std::unique_ptr<app::GameLauncher> game_;
};

void Run(benchmark::State& state, const char* scene, const char* script, int seed, int cars) {
    ModeMatch match(scene, script, seed);
    BareCars bare(cars);
    bench::TimeSideBySide(state, match, bare, 20, "match");
    state.counters["cars"] = cars;
}

// The Sumo match, the pattern every mode follows, for comparison.
void BM_SumoFixedStep(benchmark::State& state) { Run(state, "mode_sumo", "sumo_circles.json", 4, 6); }
void BM_ColorTilesFixedStep(benchmark::State& state) { Run(state, "mode_colortiles", "colortiles_centre.json", 3, 5); }
void BM_HotPotatoFixedStep(benchmark::State& state) { Run(state, "mode_hotpotato", "hotpotato_circles.json", 6, 4); }
void BM_MineArenaFixedStep(benchmark::State& state) { Run(state, "mode_minearena", "minearena_roam.json", 3, 5); }
void BM_DeathSkipFixedStep(benchmark::State& state) { Run(state, "mode_deathskip", "deathskip_hops.json", 3, 5); }

BENCHMARK(BM_SumoFixedStep)->Iterations(600);
BENCHMARK(BM_ColorTilesFixedStep)->Iterations(600);
BENCHMARK(BM_HotPotatoFixedStep)->Iterations(600);
BENCHMARK(BM_MineArenaFixedStep)->Iterations(600);
BENCHMARK(BM_DeathSkipFixedStep)->Iterations(600);

}  // namespace
