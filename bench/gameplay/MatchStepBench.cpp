// One frame of the practice match with one fixed step in it (the player's car, its input,
// the match controllers, the physics step and contact dispatch, a null renderer) next to
// one fixed step of a lone arcade car on a flat world, in the same program, so both see the
// same machine load. Reports each one's microseconds and the ratio match / lone car.
// Goal: the match frame under 0.15 ms.
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "bench/common/BareCars.h"
#include "bench/common/HeadlessMatch.h"
#include "bench/common/SideBySide.h"

namespace {

// Throttle and right steering held: the car keeps driving off the edge, falling,
// respawning through the ghost phase and driving off again, so the match never ends.
void BM_PracticeMatchFixedStep(benchmark::State& state) {
    const std::filesystem::path script = std::filesystem::temp_directory_path() / "carparty_bench_practice_circles.json";
    std::ofstream(script) << R"({"events": [{"frame": 1, "press": "<Keyboard>/w"}, {"frame": 1, "press": "<Keyboard>/d"}]})";
    bench::HeadlessMatch match({"practice_arena", script.string()});
    bench::BareCars lone(1);
    bench::TimeSideBySide(state, match, lone, 0, "match", "lone_car");
}
BENCHMARK(BM_PracticeMatchFixedStep)->Iterations(3000);

}  // namespace
