/*
 * Times one manager update over tweens that loop without end, so the load stays the same however
 * many iterations run.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/TweenManager.h"

namespace {

// One frame of 1,000 running tweens: half plain float tweens, half Vec3 tweens inside
// endless yoyo sequences.
void BM_UpdateThousandTweens(benchmark::State& state) {
    engine::tween::TweenManagerSettings settings;
    // 500 float tweens, 500 vector tweens and 500 sequences make 1,500 objects, which is within
    // this capacity.
    settings.capacity = 2000;
    engine::tween::TweenManager manager(settings);
    std::vector<float> floats(500, 0.0f);
    std::vector<engine::Vec3> vectors(500);
    // The getters and setters hold references to vector elements, so neither vector may be resized
    // once its tweens exist.
    for (float& value : floats) {
        manager.To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, 1.0f, 2.0f)
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
    for (engine::Vec3& value : vectors) {
        engine::tween::Sequence seq = manager.CreateSequence();
        seq.Append(manager.To<engine::Vec3>([&value] { return value; },
                                            [&value](const engine::Vec3& v) { value = v; }, {1, 2, 3}, 1.0f))
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
    for (auto _ : state) {
        manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(floats.data());
        benchmark::DoNotOptimize(vectors.data());
    }
}
BENCHMARK(BM_UpdateThousandTweens);

}  // namespace
