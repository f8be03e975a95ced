/*
 * Times drawing a populated match arena against drawing a fixed scene of 500 boxes, each in its
 * own hidden window of the same size and at the same quality level. Both scene classes build
 * everything in their constructor, tell through Ready whether that worked, and have a Step that
 * draws one frame and waits for the GPU. That shared shape is what bench::TimeSideBySide needs to
 * alternate between them. The benchmark function builds both, has them timed and turns the
 * resulting microsecond counters into frames per second.
 */
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/SideBySide.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/WorldComponents.h"
#include "engine/world/WorldServices.h"
#include "vehicle/car/ArcadeVehicleBuilder.h"
#include "vehicle/car/VehicleConfigLoader.h"
#include "vehicle/car/VehicleRenderBinding.h"

namespace {

using engine::Quat;
using engine::Vec3;
namespace render = engine::render;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

std::unique_ptr<render::Window> OffscreenWindow(std::string& error) {
    // The last argument 0 keeps a value that is already set, so a video driver chosen in the
    // environment wins over this default.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    render::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    // Waiting for the display's refresh would stretch the frame times and hide the difference
    // between the two scenes.
    options.vsync = false;
    return render::Window::Create(options, error);
}

// A match arena as the game draws it: the scene file's pieces (modelled tiles, walls,
// ramps, mines) through the engine's world components, the mode's own components left out,
// and eleven modelled cars of the catalogue in a ring round the middle, seen from above
// and behind as the match camera starts.
class ArenaScene {
public:
    // A failed window or renderer ends the constructor early with the reason in `error`; the
    // members after it stay empty and Ready returns false, so nothing else may be called on the
    // object then.
    ArenaScene(const std::string& scene, Vec3 eye, float carRing, std::string& error) {
        window_ = OffscreenWindow(error);
        if (window_ == nullptr) return;
        renderer_ = render::Renderer::Create(*window_, error);
        if (renderer_ == nullptr) return;
        render::RenderWorld& world = renderer_->World();
        world.Quality().SetLevel(1);  // Medium
        models_ = std::make_unique<render::ModelLibrary>(world, CP_ASSETS_DIR);
        services_ = std::make_unique<engine::world::WorldServices>(
            engine::world::WorldFacilities{nullptr, &world, models_.get(), nullptr, nullptr, nullptr, CP_ASSETS_DIR});
        // The registry is filled before the scene manager gets it, because the scene's components
        // can be made only from types registered by the time it loads.
        engine::world::RegisterWorldComponents(registry_, *services_);
        scenes_ = std::make_unique<engine::scene::SceneManager>(engine::scene::AssetPaths{CP_ASSETS_DIR}, registry_);
        {
            // The mode's components are not registered here: their "unknown type" lines are noise.
            const auto level = spdlog::get_level();
            spdlog::set_level(spdlog::level::off);
            scenes_->LoadScene(scene);
            // No scene loop runs in this benchmark, so the pending load is applied by hand; the
            // rest of the constructor and each Step work on the loaded scene.
            scenes_->ApplyPendingLoad();
            spdlog::set_level(level);
        }
        const vehicle::VehicleCatalog catalog =
            vehicle::VehicleCatalog::LoadDirectory(std::string(CP_ASSETS_DIR) + "/vehicles");
        const auto ids = catalog.Ids();
        // An empty catalogue adds no cars, which Ready then reports as false, and also keeps the
        // modulo below from dividing by zero.
        for (int i = 0; i < 11 && !ids.empty(); ++i) {
            // The cars stand 360 / 11, about 32.7 degrees, apart. With a ring of 8, car 0 has
            // angle 0 and stands at (0, 0.6, 8); its yaw is 0 + 90 degrees. The factor 57.29578
            // turns radians into the degrees AngleAxis is given.
            const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / 11.0f;
            // A catalogue of fewer than eleven cars is repeated: with 4 ids, car 4 takes the first
            // id again. A larger one gives only its first eleven.
            vehicle::ArcadeVehicleBuilder builder(catalog.Find(ids[static_cast<std::size_t>(i) % ids.size()]),
                                                  physics_);
            builder.UseSkidmark = false;
            cars_.push_back(builder.Build({std::sin(angle) * carRing, 0.6f, std::cos(angle) * carRing},
                                          Quat::AngleAxis(angle * 57.29578f + 90.0f, Vec3::Up())));
            // Step only draws and never advances the physics, so this view update over zero time
            // and the Sync below set the pose the car's model keeps for the whole run.
            cars_.back()->Car().UpdateView(0.0f);
            bindings_.push_back(std::make_unique<vehicle::VehicleRenderBinding>(world, *cars_.back(), models_.get()));
            bindings_.back()->Sync();
        }
        services_->SyncFrame();
        world.MainCamera().position = eye;
        world.MainCamera().LookAt({0, 0, 0});
    }
    // Tears down users before what they use: the bindings refer to cars, models and the render
    // world, the cars to `physics_`, which is still alive here as a member, and the scene's
    // components to the services. The renderer goes before the window it was created on. Keep this
    // order when adding a member.
    ~ArenaScene() {
        bindings_.clear();
        cars_.clear();
        scenes_.reset();
        services_.reset();
        models_.reset();
        renderer_.reset();
        window_.reset();
    }
    ArenaScene(const ArenaScene&) = delete;
    ArenaScene& operator=(const ArenaScene&) = delete;

    bool Ready() const { return renderer_ != nullptr && cars_.size() == 11; }
    void Step() {
        // Each scene has its own window and the two are stepped in turn, so the other one's
        // context is current when a step begins.
        window_->MakeCurrent();
        renderer_->RenderFrame(nullptr, nullptr);
        // Blocks until the GPU has finished the frame. Without it the clock would cover little
        // more than handing over the commands, and the remaining work could fall into the other
        // scene's time.
        glFinish();
    }
    int DrawCalls() const { return renderer_->LastDrawCalls(); }
    void SaveScreenshot(const std::string& path) { renderer_->SaveScreenshot(path); }
    std::size_t Objects() const { return renderer_->World().Objects().Size(); }

private:
    std::unique_ptr<render::Window> window_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<render::ModelLibrary> models_;
    std::unique_ptr<engine::world::WorldServices> services_;
    engine::scene::ComponentRegistry registry_;
    std::unique_ptr<engine::scene::SceneManager> scenes_;
    engine::physics::PhysicsWorld physics_;
    std::vector<std::unique_ptr<vehicle::VehicleInstance>> cars_;
    std::vector<std::unique_ptr<vehicle::VehicleRenderBinding>> bindings_;
};

// The engine's 500-object bench scene (lit boxes of seven colours on a plane) at Medium.
class LitScene500 {
public:
    // Fails the same way as ArenaScene: an early return leaves `renderer_` null, which is what
    // Ready checks.
    explicit LitScene500(std::string& error) {
        window_ = OffscreenWindow(error);
        if (window_ == nullptr) return;
        renderer_ = render::Renderer::Create(*window_, error);
        if (renderer_ == nullptr) return;
        render::RenderWorld& world = renderer_->World();
        world.Quality().SetLevel(1);
        world.MainCamera().position = {0, 25, -40};
        world.MainCamera().LookAt({0, 0, 0});
        world.CreateObject(world.Primitive(render::PrimitiveType::Plane), world.CreateMaterial({}),
                           engine::Mat4::Scaling({8, 1, 8}));
        for (int i = 0; i < 500; ++i) {
            const float hue = static_cast<float>(i % 7) / 7.0f;
            // Each box gets a material of its own, although i % 7 yields only seven different
            // colours.
            const render::MaterialHandle m =
                world.CreateMaterial({.color = engine::Color{hue, 0.5f, 1.0f - hue, 1}, .metallic = 0.3f});
            // The boxes form 25 columns and 20 rows, 2.5 apart: x runs from -30 to 30 and z from
            // -25 to 22.5. Box 37 is in column 12 of row 1, at x = 0, z = -22.5; the integer
            // division i / 25 gives the row.
            const float x = static_cast<float>(i % 25) * 2.5f - 30.0f;
            const float z = static_cast<float>(i / 25) * 2.5f - 25.0f;
            world.CreateObject(world.Primitive(render::PrimitiveType::Box), m, engine::Mat4::Translation({x, 0.5f, z}));
        }
    }
    ~LitScene500() {
        renderer_.reset();
        window_.reset();
    }
    LitScene500(const LitScene500&) = delete;
    LitScene500& operator=(const LitScene500&) = delete;

    bool Ready() const { return renderer_ != nullptr; }
    // Does the same as ArenaScene::Step, so the ratio compares the scenes and not the way they are
    // stepped. Change both together.
    void Step() {
        window_->MakeCurrent();
        renderer_->RenderFrame(nullptr, nullptr);
        glFinish();
    }

private:
    std::unique_ptr<render::Window> window_;
    std::unique_ptr<render::Renderer> renderer_;
};

// One arena to measure: `scene` is both the scene to load and the screenshot's file name, `eye` is
// where the camera stands looking at the origin, and `carRing` is the radius of the circle of
// cars.
struct ArenaCase {
    const char* scene;
    Vec3 eye;
    float carRing;
};

// Hexagon with all its tiles, the Mine arena (walls, spiked mines) and City (the free-drive
// streets, the most pieces of the free arenas), each with eleven cars at 1280x720 at Medium,
// timed frame by frame alternately with the 500-object scene; reports both in frames per
// second (goal: the arena at 120 or more) and the ratio of their frame times.
void BM_MatchArenaBesideLitScene500(benchmark::State& state, ArenaCase arena) {
    std::string error;
    ArenaScene ours(arena.scene, arena.eye, arena.carRing, error);
    if (!ours.Ready()) {
        state.SkipWithError(("arena cannot be drawn: " + error).c_str());
        return;
    }
    LitScene500 theirs(error);
    if (!theirs.Ready()) {
        state.SkipWithError(("500-object scene cannot be drawn: " + error).c_str());
        return;
    }
    // CP_BENCH_SCREENSHOTS=<folder> keeps the arena's first frame there, to look at.
    if (const char* folder = std::getenv("CP_BENCH_SCREENSHOTS")) {
        // Drawn ahead of the timing, so neither this frame nor writing the file counts in the
        // results.
        ours.Step();
        ours.SaveScreenshot(std::string(folder) + "/" + arena.scene + ".png");
    }
    // Five untimed steps of each come first. The two names become the counters "arena_us" and
    // "lit500_us" read below; a counter looked up under another name would be created as 0, so
    // rename them together.
    bench::TimeSideBySide(state, ours, theirs, 5, "arena", "lit500");
    const double arenaUs = state.counters["arena_us"];
    const double litUs = state.counters["lit500_us"];
    // Microseconds per frame into frames per second: 5000 us gives 200. The check keeps a zero
    // time from dividing.
    state.counters["arena_fps"] = arenaUs > 0 ? 1e6 / arenaUs : 0;
    state.counters["lit500_fps"] = litUs > 0 ? 1e6 / litUs : 0;
    state.counters["draw_calls"] = ours.DrawCalls();
    state.counters["objects"] = static_cast<double>(ours.Objects());
}
// Real time is used because a thread waiting for the GPU may use little CPU time, which would make
// the frames look cheaper than they are.
BENCHMARK_CAPTURE(BM_MatchArenaBesideLitScene500, hexagon, ArenaCase{"mode_hexagon", {0, 16, -26}, 8.0f})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(BM_MatchArenaBesideLitScene500, minearena, ArenaCase{"mode_minearena", {0, 18, -30}, 8.0f})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(BM_MatchArenaBesideLitScene500, city, ArenaCase{"mode_city", {0, 20, -40}, 8.0f})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
