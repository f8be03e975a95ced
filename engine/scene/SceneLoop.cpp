/*
 * Binds the per-frame entry points of a scene manager to phases of a frame loop and hands the
 * caller the connections.
 */
#include "engine/scene/SceneLoop.h"

namespace engine::scene {

ConnectionList ConnectSceneToLoop(SceneManager& scene, FrameLoop& loop) {
    ConnectionList connections;
    // The callbacks capture `scene` by reference, so it must outlive them.
    connections += loop.Add(FramePhase::SceneLoad, [&scene] { scene.ApplyPendingLoad(); });
    connections += loop.Add(FramePhase::FixedTick, [&scene] { scene.FixedUpdate(); });
    connections += loop.Add(FramePhase::Tick, [&scene] { scene.Update(); });
    connections += loop.Add(FramePhase::LateTick, [&scene] { scene.LateUpdate(); });
    connections += loop.Add(FramePhase::Cleanup, [&scene] { scene.FlushDestroyed(); });
    return connections;
}

}  // namespace engine::scene
