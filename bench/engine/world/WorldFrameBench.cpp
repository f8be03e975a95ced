#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/host/EngineHost.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/Rigidbody.h"

namespace {

using namespace engine;

// One headless frame of a scene with 32 rigidbody objects (boxes stacked in loose piles
// on a ground box) and 200 static render objects, after the piles have settled for a
// second. Each frame runs one or two fixed steps, syncs every component and renders with
// the null renderer.
void BM_HeadlessFrameOf32BodiesAnd200RenderObjects(benchmark::State& state) {
    host::EngineHostOptions options;
    options.headless = true;
    options.assetsRoot = CP_ASSETS_DIR;
    options.wallClock = std::make_shared<ManualWallClock>();
    std::string error;
    auto engineHost = host::EngineHost::Create(options, error);
    if (!engineHost) {
        state.SkipWithError(error.c_str());
        return;
    }
    scene::SceneManager& scene = engineHost->Scene();
    world::WorldServices& services = engineHost->World();

    scene::GameObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<world::BoxCollider>(services).SetSize({60, 1, 60});
    for (int i = 0; i < 32; ++i) {
        scene::GameObject& box = scene.CreateObject("Body " + std::to_string(i));
        box.GetTransform().SetPosition({static_cast<float>(i % 8) * 3.0f - 10.0f, 0.5f + static_cast<float>(i / 8) * 1.5f,
                                        static_cast<float>(i % 3)});
        box.AddComponent<world::MeshRenderer>(services);
        box.AddComponent<world::BoxCollider>(services);
        box.AddComponent<world::Rigidbody>(services).SetNeverSleep(true);
    }
    for (int i = 0; i < 200 - 32; ++i) {
        scene::GameObject& prop = scene.CreateObject("Prop " + std::to_string(i));
        prop.GetTransform().SetPosition({static_cast<float>(i % 14) * 2.0f - 14.0f, 0.25f, 6.0f + static_cast<float>(i / 14)});
        prop.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
        prop.AddComponent<world::MeshRenderer>(services);
    }
    engineHost->RunFrames(60);

    for (auto _ : state) {
        engineHost->RunFrames(1);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_HeadlessFrameOf32BodiesAnd200RenderObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
