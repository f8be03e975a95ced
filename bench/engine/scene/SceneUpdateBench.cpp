/*
 * Times a scene update over N objects that each carry one component, whose Update turns the
 * object's transform.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/SceneManager.h"

namespace {

class Spinner : public engine::scene::Component {
protected:
    void Update() override { GetTransform().Rotate({0.0f, 1.0f, 0.0f}); }
};

void BM_SceneUpdatesObjects(benchmark::State& state) {
    engine::scene::ComponentRegistry registry;
    engine::scene::SceneManager scene(engine::scene::AssetPaths{CP_ASSETS_DIR}, registry);
    const auto objectCount = static_cast<int>(state.range(0));
    for (int i = 0; i < objectCount; ++i) scene.CreateObject("Spinner").AddComponent<Spinner>();
    scene.Update();  // runs every Start once
    for (auto _ : state) {
        scene.Update();
        // No object is destroyed in this benchmark, so this adds just the flush's cost when it has
        // nothing to remove.
        scene.FlushDestroyed();
    }
    state.SetItemsProcessed(state.iterations() * objectCount);
}
BENCHMARK(BM_SceneUpdatesObjects)->Arg(1000);

}  // namespace
