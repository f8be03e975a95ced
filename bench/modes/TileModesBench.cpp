// One frame with one fixed step of the Hexagon arena (91 tiles, their triggers, 11 cars:
// the player's scripted car and 10 gap-probing bots; all headless work of the step) next to
// one fixed step of 11 bare arcade cars on a flat world (BM_ArcadeCarsFixedStep's setup),
// in the same program, as a ratio. Goal: the arena step under 0.5 ms in release.
// Also a long Hunter match with a bomb a second: the bomb pool's size and the heap
// allocations per frame early and late in the match (they must not grow).
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameLauncher.h"
#include "bench/common/SideBySide.h"
#include "bench/vehicle/AllocationCounter.h"
#include "engine/host/EngineHost.h"
#include "engine/physics/PhysicsWorld.h"
#include "vehicle/car/ArcadeVehicleBuilder.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace {

using namespace engine;
using namespace engine::physics;

constexpr int kCars = 11;

// BM_ArcadeCarsFixedStep's world: each car's step, the world step, contacts.
class BareCars {
public:
    BareCars() {
        BodyDesc ground;
        ground.type = BodyType::Static;
        ground.position = {0, -0.5f, 0};
        ColliderDesc floor;
        floor.halfExtents = {400.0f, 0.5f, 400.0f};
        world_.AddCollider(world_.CreateBody(ground), floor);
        const auto config = vehicle::VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/vehicle_starter.json");
        for (int i = 0; i < kCars; ++i) {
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

// The game itself, headless, on one of the endless bench scenes (falls respawn, rounds and
// the match time never run out), with a scripted human. One frame of one fixed step per Step.
class HeadlessMatch {
public:
    HeadlessMatch(const std::string& scene, const std::string& script) {
        app::LaunchOptions options;
        options.headless = true;
        options.scene = scene;
        options.seed = 7;
        options.dataDir = (std::filesystem::temp_directory_path() / ("carparty_bench_" + scene)).string();
        std::filesystem::remove_all(options.dataDir);
        std::filesystem::create_directories(options.dataDir);
        options.inputScript = (std::filesystem::path(CP_ASSETS_DIR) / "input" / "scripts" / script).string();
        app::GameLauncher::Failure failure;
        game_ = app::GameLauncher::Create(options, failure);
        if (!game_) throw std::runtime_error(failure.message);
        game_->Host().RunFrames(30, kFixedStepSeconds);  // start-up and the scene load
    }
    void Step() { game_->Host().RunFrames(1, kFixedStepSeconds); }

private:
    std::unique_ptr<app::GameLauncher> game_;
};

void BM_HexagonArenaFixedStep(benchmark::State& state) {
    HeadlessMatch arena("bench_hexagon", "hexagon_weave.json");
    BareCars bare;
    bench::TimeSideBySide(state, arena, bare, 100, "hexagon_arena");
}
BENCHMARK(BM_HexagonArenaFixedStep)->Iterations(3000);

// Allocations per frame in the first and in the last of `windows` windows of 500 frames.
void BM_HunterLongMatchAllocations(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessMatch match("bench_hunter", "hunter_bombing.json");
        constexpr int kWindow = 500;
        const int windows = static_cast<int>(state.range(0));
        double first = 0.0;
        double last = 0.0;
        for (int w = 0; w < windows; ++w) {
            const long before = AllocationCount();
            for (int f = 0; f < kWindow; ++f) match.Step();
            const double perFrame = static_cast<double>(AllocationCount() - before) / kWindow;
            if (w == 1) first = perFrame;  // after the first bombs are made
            last = perFrame;
        }
        state.counters["allocs_per_frame_early"] = first;
        state.counters["allocs_per_frame_late"] = last;
    }
}
BENCHMARK(BM_HunterLongMatchAllocations)->Arg(12)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
