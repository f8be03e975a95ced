#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench {

// Steps two scenes alternately, each timed on its own, so both see the same machine load;
// reports each one's microseconds per step and the ratio ours / theirs. `beforeStep` runs
// untimed before each of our timed steps (to remake a match that lost a car, say).
template <typename Ours, typename Theirs, typename BeforeStep>
void TimeSideBySide(benchmark::State& state, Ours& ours, Theirs& theirs, int settleSteps, const std::string& oursName,
                    const std::string& theirsName, BeforeStep beforeStep) {
    for (int i = 0; i < settleSteps; ++i) {
        beforeStep();
        ours.Step();
        theirs.Step();
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{};
    Clock::duration theirsTime{};
    for (auto _ : state) {
        beforeStep();
        const auto t0 = Clock::now();
        ours.Step();
        const auto t1 = Clock::now();
        theirs.Step();
        const auto t2 = Clock::now();
        oursTime += t1 - t0;
        theirsTime += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double oursUs = std::chrono::duration<double, std::micro>(oursTime).count() / n;
    const double theirsUs = std::chrono::duration<double, std::micro>(theirsTime).count() / n;
    state.counters[oursName + "_us"] = oursUs;
    state.counters[theirsName + "_us"] = theirsUs;
    state.counters["ratio"] = theirsUs > 0 ? oursUs / theirsUs : 0;
}

template <typename Ours, typename Theirs>
void TimeSideBySide(benchmark::State& state, Ours& ours, Theirs& theirs, int settleSteps, const std::string& oursName,
                    const std::string& theirsName = "raycast_vehicle") {
    TimeSideBySide(state, ours, theirs, settleSteps, oursName, theirsName, [] {});
}

}  // namespace bench
