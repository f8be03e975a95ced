/*
 * Measures the timer controller's Tick, once over a steady set of timers and once while a timer is
 * replaced every frame. The factory and the controller share one TimerModel, which is how timers
 * made by the one reach the other. The handles are held in a vector for the whole run, since
 * dropping one disposes its timer.
 */
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/timers/TimerController.h"
#include "core/timers/TimerFactory.h"

namespace {

using namespace core::timers;

// One frame of the timer service over `count` timers, half of them running.
void BM_TickTimers(benchmark::State& state) {
    auto model = std::make_shared<TimerModel>();
    TimerFactory factory(model);
    TimerController controller(model, std::make_shared<engine::Clock>());
    std::vector<TimerHandle> timers;
    std::vector<engine::Connection> connections;
    const auto count = static_cast<int>(state.range(0));
    float sink = 0.0f;
    for (int i = 0; i < count; ++i) {
        // The duration is long enough that no timer runs out while measuring.
        timers.push_back(factory.Create(1.0e9f, i % 2 == 0));
        connections.push_back(timers.back()->TimerTick.Connect([&sink](float remaining) { sink += remaining; }));
        if (i % 2 == 0) timers.back()->Start();
    }
    const FrameTime frame{1.0f / 60.0f, 1.0f / 60.0f};
    // A first tick outside the loop keeps the handling of the newly made timers out of the
    // measurement.
    controller.Tick(frame);
    for (auto _ : state) {
        controller.Tick(frame);
        benchmark::DoNotOptimize(sink);
    }
    // Counts the idle timers too, so the rate is per registered timer and not per running one.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TickTimers)->Arg(1000);

// A frame that also registers one new timer and removes one disposed timer.
void BM_TickTimersWithChurn(benchmark::State& state) {
    auto model = std::make_shared<TimerModel>();
    TimerFactory factory(model);
    TimerController controller(model, std::make_shared<engine::Clock>());
    std::vector<TimerHandle> timers;
    for (int i = 0; i < 1000; ++i) {
        timers.push_back(factory.Create(1.0e9f, true));
        timers.back()->Start();
    }
    const FrameTime frame{1.0f / 60.0f, 1.0f / 60.0f};
    controller.Tick(frame);
    std::size_t next = 0;
    for (auto _ : state) {
        // Overwriting the handle drops the old timer, so the number held stays 1000. `next` goes
        // round the vector, and each timer is replaced after 1000 frames.
        timers[next] = factory.Create(1.0e9f, true);
        timers[next]->Start();
        next = (next + 1) % timers.size();
        controller.Tick(frame);
    }
}
BENCHMARK(BM_TickTimersWithChurn);

}  // namespace
