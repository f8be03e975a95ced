/*
 * Times three navigation mesh jobs on the same arena geometry: baking it, finding a path across
 * it, and adding then removing a box obstacle. The last two bake once before the timed loop, so
 * only the query or the obstacle work is measured.
 */
#include <benchmark/benchmark.h>

#include "engine/nav/NavMesh.h"

namespace {

// A 60 m arena floor with a few crates and a raised platform.
engine::nav::NavGeometry Arena() {
    engine::nav::NavGeometry geometry;
    geometry.AddQuad({0, 0, 0}, 60.0f, 60.0f);
    geometry.AddBox({-12, 1, -12}, {6, 2, 6});
    geometry.AddBox({12, 1, -12}, {6, 2, 6});
    geometry.AddBox({-12, 1, 12}, {6, 2, 6});
    geometry.AddBox({12, 1, 12}, {6, 2, 6});
    geometry.AddBox({0, 0.25f, 0}, {10, 0.5f, 10}, engine::Quat::Euler(0, 30, 0));
    geometry.AddBox({0, 1, 20}, {20, 2, 1});
    return geometry;
}

void BM_BakeArena(benchmark::State& state) {
    const engine::nav::NavGeometry geometry = Arena();
    for (auto _ : state) {
        engine::nav::NavMesh mesh = engine::nav::NavMesh::Bake(geometry);
        benchmark::DoNotOptimize(mesh.PolygonCount());
    }
}
BENCHMARK(BM_BakeArena)->Unit(benchmark::kMillisecond);

void BM_PathAcrossArena(benchmark::State& state) {
    engine::nav::NavMesh mesh = engine::nav::NavMesh::Bake(Arena());
    engine::nav::NavPath path;
    // One path object serves each query, with room for 64 corners set aside before timing starts.
    path.corners.reserve(64);
    for (auto _ : state) {
        mesh.CalculatePath({-25, 0, -25}, {25, 0, 27}, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
}
BENCHMARK(BM_PathAcrossArena);

void BM_ObstacleAddAndRemove(benchmark::State& state) {
    engine::nav::NavMesh mesh = engine::nav::NavMesh::Bake(Arena());
    for (auto _ : state) {
        const engine::nav::NavObstacleId id = mesh.AddBoxObstacle({5, 0, -5}, {3, 2, 3});
        // Updates are finished after the add and again after the removal, so both are timed and
        // pending work does not pile up across iterations.
        mesh.FinishPendingUpdates();
        mesh.RemoveObstacle(id);
        mesh.FinishPendingUpdates();
    }
}
BENCHMARK(BM_ObstacleAddAndRemove)->Unit(benchmark::kMillisecond);

}  // namespace
