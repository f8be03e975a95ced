#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/render/GltfLoader.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "vehicle/car/CarGallery.h"

namespace vehicle {
namespace {

// Every model a car is drawn from (six bodies, four wheels, four body parts), read and
// checked from disk; the goal is all of them under 50 ms.
void BM_LoadEveryCarModel(benchmark::State& state) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CP_ASSETS_DIR) / "models")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("car_", 0) == 0 || name.rfind("wheel_", 0) == 0 || name.rfind("spoiler_", 0) == 0 ||
            name.rfind("bumper_", 0) == 0)
            files.push_back(entry.path());
    }
    for (auto _ : state) {
        for (const auto& file : files) {
            engine::render::ModelData model;
            std::string error;
            if (!engine::render::GltfLoader::LoadFile(file, model, error)) state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(model.nodes.data());
        }
    }
    state.counters["models"] = static_cast<double>(files.size());
}
BENCHMARK(BM_LoadEveryCarModel)->Unit(benchmark::kMillisecond);

// Eleven modelled cars on the gallery's arena (hexagonal tiles, rim, ramp, barriers,
// bombs) at 1280x720 from the turntable camera, drawn off-screen at a quality level
// (0 Low, 1 Medium, 2 High); reports frames per second and draw calls.
void BM_ElevenCarsOnAnArena(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::render::WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    auto window = engine::render::Window::Create(options, error);
    if (window == nullptr) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    auto renderer = engine::render::Renderer::Create(*window, error);
    if (renderer == nullptr) {
        state.SkipWithError(("renderer cannot start: " + error).c_str());
        return;
    }
    renderer->World().Quality().SetLevel(static_cast<int>(state.range(0)));
    auto gallery = CarGallery::Create(CP_ASSETS_DIR, 11);
    gallery->AttachRenderer(renderer->World());
    gallery->Frame(1.0f);
    // Processor time of every thread (the software rasteriser's too) per frame: the work a
    // frame costs, which other programs on the machine sway far less than the frame rate.
    // The calling thread's share is what a software rasteriser cannot spread over cores
    // (it shades and bins every vertex there), so it bounds the frame rate from below.
    timespec cpuStart{}, cpuEnd{}, mainStart{}, mainEnd{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &mainStart);
    for (auto _ : state) {
        renderer->RenderFrame(nullptr, nullptr);
        glFinish();
    }
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &mainEnd);
    const auto ms = [](const timespec& from, const timespec& to) {
        return static_cast<double>(to.tv_sec - from.tv_sec) * 1e3 +
               static_cast<double>(to.tv_nsec - from.tv_nsec) * 1e-6;
    };
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["cpu_ms_per_frame"] = ms(cpuStart, cpuEnd) / frames;
    state.counters["main_thread_ms_per_frame"] = ms(mainStart, mainEnd) / frames;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer->LastDrawCalls();
    gallery.reset();
}
BENCHMARK(BM_ElevenCarsOnAnArena)
    ->DenseRange(0, 2)
    ->ArgName("quality")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
}  // namespace vehicle
