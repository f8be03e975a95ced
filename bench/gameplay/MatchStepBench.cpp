// One frame of the practice match with one fixed step in it (the player's car, its input,
// the match controllers, the physics step and contact dispatch, a null renderer) next to
// one fixed step of a lone arcade car on a flat world, in the same program, so both see the
// same machine load. Reports each one's microseconds and the ratio match / lone car.
// Goal: the match frame under 0.15 ms.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/GameLauncher.h"
#include "engine/host/EngineHost.h"
#include "engine/physics/PhysicsWorld.h"
#include "vehicle/car/ArcadeVehicleBuilder.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace {

using namespace engine;
using namespace engine::physics;

// BM_ArcadeCarsFixedStep's world with one car: the car step, the world step, contacts.
class LoneCar {
public:
    LoneCar() {
        BodyDesc ground;
        ground.type = BodyType::Static;
        ground.position = {0, -0.5f, 0};
        ColliderDesc floor;
        floor.halfExtents = {400.0f, 0.5f, 400.0f};
        world_.AddCollider(world_.CreateBody(ground), floor);
        vehicle::ArcadeVehicleBuilder builder(
            vehicle::VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/vehicle_starter.json"), world_);
        builder.UseSkidmark = false;
        car_ = builder.Build({0.0f, 0.1f, 0.0f});
        car_->Car().SetInput({0.4f, 1.0f, false});
    }
    void Step() {
        car_->Car().UpdatePhysic(kFixedStepSeconds);
        world_.Step(kFixedStepSeconds);
        world_.DispatchContacts();
    }

private:
    PhysicsWorld world_;
    std::unique_ptr<vehicle::VehicleInstance> car_;
};

// The game itself, headless, in the practice arena, throttle and right steering held: the
// car keeps driving off the edge, falling, respawning through the ghost phase and driving
// off again, so the match never ends. One frame of exactly one fixed step per Step.
class PracticeMatch {
public:
    PracticeMatch() {
        app::LaunchOptions options;
        options.headless = true;
        options.scene = "practice_arena";
        options.seed = 7;
        options.dataDir = (std::filesystem::temp_directory_path() / "carparty_bench_match").string();
        std::filesystem::remove_all(options.dataDir);
        const std::filesystem::path script = std::filesystem::path(options.dataDir) / "circles.json";
        std::filesystem::create_directories(options.dataDir);
        std::ofstream(script) << R"({"events": [{"frame": 1, "press": "<Keyboard>/w"}, {"frame": 1, "press": "<Keyboard>/d"}]})";
        options.inputScript = script.string();
        app::GameLauncher::Failure failure;
        game_ = app::GameLauncher::Create(options, failure);
        if (!game_) throw std::runtime_error(failure.message);
        game_->Host().RunFrames(30, kFixedStepSeconds);  // start-up and the scene load
    }
    void Step() { game_->Host().RunFrames(1, kFixedStepSeconds); }

private:
    std::unique_ptr<app::GameLauncher> game_;
};

void BM_PracticeMatchFixedStep(benchmark::State& state) {
    PracticeMatch match;
    LoneCar lone;
    using Clock = std::chrono::steady_clock;
    Clock::duration matchTime{};
    Clock::duration loneTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        match.Step();
        const auto t1 = Clock::now();
        lone.Step();
        const auto t2 = Clock::now();
        matchTime += t1 - t0;
        loneTime += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double matchUs = std::chrono::duration<double, std::micro>(matchTime).count() / n;
    const double loneUs = std::chrono::duration<double, std::micro>(loneTime).count() / n;
    state.counters["match_us"] = matchUs;
    state.counters["lone_car_us"] = loneUs;
    state.counters["ratio"] = loneUs > 0 ? matchUs / loneUs : 0;
}
BENCHMARK(BM_PracticeMatchFixedStep)->Iterations(3000);

}  // namespace
