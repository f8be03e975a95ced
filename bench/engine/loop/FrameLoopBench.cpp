/*
 * Times a frame loop that calls N tick handlers, each adding one to its own int, with the
 * connections kept until the run ends.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/loop/FrameLoop.h"

namespace {

void BM_FrameLoopTicksHandlers(benchmark::State& state) {
    engine::Clock clock;
    engine::FrameLoop loop(clock);
    const auto handlerCount = static_cast<int>(state.range(0));
    std::vector<int> counters(static_cast<std::size_t>(handlerCount), 0);
    engine::ConnectionList connections;
    for (int i = 0; i < handlerCount; ++i) {
        // This pointer stays valid because counters gets its full size up front and does not grow
        // later.
        int* counter = &counters[static_cast<std::size_t>(i)];
        connections += loop.Add(engine::FramePhase::Tick, [counter] { ++*counter; });
    }
    for (auto _ : state) {
        loop.RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(counters.data());
    }
    state.SetItemsProcessed(state.iterations() * handlerCount);
}
BENCHMARK(BM_FrameLoopTicksHandlers)->Arg(1000);

}  // namespace
