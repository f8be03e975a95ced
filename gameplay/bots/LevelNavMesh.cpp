/*
 * Bakes the mesh while the object is being constructed, so it can be queried as soon as it exists.
 * Both constructors share one bake-and-log step and differ in where the geometry comes from.
 */
#include "gameplay/bots/LevelNavMesh.h"

#include <spdlog/spdlog.h>

#include "engine/scene/SceneManager.h"
#include "gameplay/bots/LevelNavGeometry.h"

namespace gameplay::bots {
namespace {

engine::nav::NavMesh BakeLogged(const engine::nav::NavGeometry& geometry, const engine::nav::NavBuildSettings& settings,
                                const std::string& scene) {
    engine::nav::NavMesh mesh = engine::nav::NavMesh::Bake(geometry, settings);
    // A solid box counts as 12 triangles, two for each of six faces: 100 mesh triangles and 10
    // boxes are logged as 220.
    spdlog::info("Navmesh of scene '{}': {} triangles in, {} polygons", scene, geometry.TriangleCount() +
                 static_cast<int>(geometry.SolidBoxes().size()) * 12, mesh.PolygonCount());
    return mesh;
}

}  // namespace

// The scene is read here and not kept, so its colliders must be in place before this runs.
LevelNavMesh::LevelNavMesh(const engine::scene::SceneManager& scene, std::shared_ptr<engine::Clock> clock,
                           const engine::nav::NavBuildSettings& settings)
    : clock_(std::move(clock)), mesh_(BakeLogged(CollectLevelNavGeometry(scene), settings, scene.ActiveSceneName())) {}

LevelNavMesh::LevelNavMesh(const engine::nav::NavGeometry& geometry, std::shared_ptr<engine::Clock> clock,
                           const engine::nav::NavBuildSettings& settings)
    : clock_(std::move(clock)), mesh_(BakeLogged(geometry, settings, "(geometry)")) {}

// Without a clock the mesh is still updated, with a time step of 0.
void LevelNavMesh::Tick() { mesh_.Update(clock_ ? clock_->DeltaTime() : 0.0f); }

}  // namespace gameplay::bots
