#pragma once

namespace engine {
class Clock;
}
namespace engine::scene {
class ComponentRegistry;
}
namespace engine::world {
class PhysicsScene;
}

namespace gameplay::camera {

// Registers the scene components of the match camera: "OrbitCamera" (on the run's clock,
// casting in `physics`, which may be null), "CameraScrollDistance", "CameraInstaller" and
// "RigCameraInstaller".
// The clock and physics must outlive every scene object.
void RegisterCameraComponents(engine::scene::ComponentRegistry& registry, const engine::Clock& clock,
                              engine::world::PhysicsScene* physics);

}  // namespace gameplay::camera
