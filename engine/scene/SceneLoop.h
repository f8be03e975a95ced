#pragma once

#include "engine/events/Connection.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"

namespace engine::scene {

// Drives a SceneManager from a FrameLoop: pending scene loads in SceneLoad, FixedUpdate in
// FixedTick, Update in Tick, LateUpdate in LateTick and the deferred destroys in Cleanup.
// Keep the returned list as long as the scene should run.
[[nodiscard]] ConnectionList ConnectSceneToLoop(SceneManager& scene, FrameLoop& loop);

}  // namespace engine::scene
