// One frame with one fixed step of the Hexagon arena (91 tiles, their triggers, 11 cars:
// the player's scripted car and 10 gap-probing bots; all headless work of the step) next to
// one fixed step of 11 bare arcade cars on a flat world (BM_ArcadeCarsFixedStep's setup),
// in the same program, as a ratio. Goal: the arena step under 0.5 ms in release.
// Also a long Hunter match with a bomb a second: the bomb pool's size and the heap
// allocations per frame early and late in the match (they must not grow).
#include <benchmark/benchmark.h>

#include "bench/common/HeadlessMatch.h"
#include "bench/vehicle/AllocationCounter.h"

namespace {

// The endless bench scenes: falls respawn, rounds and the match time never run out.
void BM_HexagonArenaFixedStep(benchmark::State& state) {
    bench::TimeFullFieldNextToBareCars(state, {"bench_hexagon", "hexagon_weave.json"}, "hexagon_arena", 100);
}
BENCHMARK(BM_HexagonArenaFixedStep)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Allocations per frame in the first and in the last of `windows` windows of 500 frames.
void BM_HunterLongMatchAllocations(benchmark::State& state) {
    for (auto _ : state) {
        bench::MatchSetup setup{"bench_hunter", "hunter_bombing.json"};
        setup.fullField = false;
        bench::HeadlessMatch match(setup);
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
