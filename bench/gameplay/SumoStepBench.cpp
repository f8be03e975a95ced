// One frame of a Sumo match with exactly one fixed step in it (all headless work: the
// player's car and input, the bots' steering and cars, the round rules and the zone, the
// physics step and contact dispatch, a null renderer), with the player and 7 bots and with
// 10 bots, each next to one fixed step of as many bare arcade cars on a flat world (8 and
// 11, as BM_ArcadeCarsFixedStep steps them) in the same program; the ratio is match / bare
// cars. Measured inside the first round while every car drives: the round's first frames
// (where the HUD builds the font atlases of its prompt and timer once, a one-off of a few
// milliseconds) are run before, and a match that loses a car is made afresh, untimed.
// Goals in the release build: at most 0.2 ms with 7 bots, under 0.3 ms with 10.
#include <benchmark/benchmark.h>

#include "bench/common/HeadlessMatch.h"

namespace {

void BM_SumoMatchFixedStep(benchmark::State& state) {
    const int bots = static_cast<int>(state.range(0));
    bench::MatchSetup setup{"mode_sumo", "sumo_circles.json"};
    setup.bots = bots;
    setup.settleFrames = 260;  // the opening pause ends about 250 frames after the match starts
    bench::TimeFullFieldNextToBareCars(state, setup, "sumo_match", 10);
    state.counters["bots"] = bots;
}
BENCHMARK(BM_SumoMatchFixedStep)->Arg(7)->Arg(10)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
