// One frame with one fixed step of each free mode's match with its full field (the player
// on its scripted input, the mode's bots, the mode's controllers, the physics step and
// contact dispatch, a null renderer) next to one fixed step of as many bare arcade cars on a
// flat world (BM_ArcadeCarsFixedStep's scene), in the same program. A match that loses a
// car or ends is made afresh, untimed, so every measured step has all the mode's cars.
// Reports each one's microseconds and the ratio match / bare cars. Goal: at most 1.5.
#include <benchmark/benchmark.h>

#include "bench/common/HeadlessMatch.h"

namespace {

void Run(benchmark::State& state, const char* scene, const char* script, int seed, int settleFrames = 20) {
    bench::MatchSetup setup{scene, script, static_cast<std::uint64_t>(seed)};
    setup.settleFrames = settleFrames;
    bench::TimeFullFieldNextToBareCars(state, setup, "match");
}

// The Sumo match, the pattern every mode follows, for comparison: measured in its first
// round, past the opening pause and the round's first frames (where the HUD builds the font
// atlases of its prompt and timer once).
void BM_SumoFixedStep(benchmark::State& state) { Run(state, "mode_sumo", "sumo_circles.json", 4, 260); }
void BM_ColorTilesFixedStep(benchmark::State& state) { Run(state, "mode_colortiles", "colortiles_centre.json", 3); }
void BM_HotPotatoFixedStep(benchmark::State& state) { Run(state, "mode_hotpotato", "hotpotato_circles.json", 6); }
void BM_MineArenaFixedStep(benchmark::State& state) { Run(state, "mode_minearena", "minearena_roam.json", 3); }
void BM_DeathSkipFixedStep(benchmark::State& state) { Run(state, "mode_deathskip", "deathskip_hops.json", 3); }

BENCHMARK(BM_SumoFixedStep)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColorTilesFixedStep)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HotPotatoFixedStep)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MineArenaFixedStep)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeathSkipFixedStep)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
