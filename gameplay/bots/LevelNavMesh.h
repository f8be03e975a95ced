#pragma once

#include <memory>

#include "engine/di/LifecycleInterfaces.h"
#include "engine/loop/Clock.h"
#include "engine/nav/NavMesh.h"

namespace engine::scene {
class SceneManager;
}

namespace gameplay::bots {

// The navmesh of a match scene, baked once from the level's walkable colliders when the
// scene scope builds it, and updated once a frame so runtime obstacles carve it. One
// instance per scene scope; the path bots query it.
class LevelNavMesh final : public engine::di::ITickable {
public:
    LevelNavMesh(const engine::scene::SceneManager& scene, std::shared_ptr<engine::Clock> clock,
                 const engine::nav::NavBuildSettings& settings = {});
    // Bakes from geometry gathered by the caller (tests, tools).
    LevelNavMesh(const engine::nav::NavGeometry& geometry, std::shared_ptr<engine::Clock> clock,
                 const engine::nav::NavBuildSettings& settings = {});

    engine::nav::NavMesh& Mesh() { return mesh_; }
    const engine::nav::NavMesh& Mesh() const { return mesh_; }

    void Tick() override;

private:
    std::shared_ptr<engine::Clock> clock_;
    engine::nav::NavMesh mesh_;
};

}  // namespace gameplay::bots
