#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine::render {
namespace {

// 500 lit boxes (seven colours, one material each) on a plane at 1280x720, drawn
// off-screen at a quality level (0 Low, 1 Medium, 2 High) with its shadows, or at
// Medium without them (-1); reports frames per second and draw calls.
void BM_LitScene500Objects(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    auto window = Window::Create(options, error);
    if (window == nullptr) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    auto renderer = Renderer::Create(*window, error);
    if (renderer == nullptr) {
        state.SkipWithError(("renderer cannot start: " + error).c_str());
        return;
    }
    RenderWorld& world = renderer->World();
    const int level = static_cast<int>(state.range(0));
    world.Quality().SetLevel(level < 0 ? 1 : level);
    if (level < 0) world.Quality().SetShadows(ShadowQuality::None);
    world.MainCamera().position = {0, 25, -40};
    world.MainCamera().LookAt({0, 0, 0});
    world.CreateObject(world.Primitive(PrimitiveType::Plane), world.CreateMaterial({}),
                       Mat4::Scaling({8, 1, 8}));
    for (int i = 0; i < 500; ++i) {
        const float hue = static_cast<float>(i % 7) / 7.0f;
        const MaterialHandle m = world.CreateMaterial({.color = Color{hue, 0.5f, 1.0f - hue, 1}, .metallic = 0.3f});
        const float x = static_cast<float>(i % 25) * 2.5f - 30.0f;
        const float z = static_cast<float>(i / 25) * 2.5f - 25.0f;
        world.CreateObject(world.Primitive(PrimitiveType::Box), m, Mat4::Translation({x, 0.5f, z}));
    }
    // Processor time of every thread (the software rasteriser's too) per frame: the work a
    // frame costs, which other programs on the machine sway far less than the frame rate.
    timespec cpuStart{}, cpuEnd{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
    for (auto _ : state) {
        renderer->RenderFrame(nullptr, nullptr);
        glFinish();
    }
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
    const double cpuMs = static_cast<double>(cpuEnd.tv_sec - cpuStart.tv_sec) * 1e3 +
                         static_cast<double>(cpuEnd.tv_nsec - cpuStart.tv_nsec) * 1e-6;
    state.counters["cpu_ms_per_frame"] =
        cpuMs / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer->LastDrawCalls();
}
BENCHMARK(BM_LitScene500Objects)->DenseRange(-1, 2)->ArgName("quality")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace engine::render
