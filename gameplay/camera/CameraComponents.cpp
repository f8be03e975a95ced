/*
 * Ties component names in scene data to the code that builds them. The two camera components need
 * run-time dependencies, so their factories capture these, add the component to its owner and then
 * let it read its fields; the installers use the templated Register and capture nothing.
 */
#include "gameplay/camera/CameraComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "gameplay/camera/CameraInstaller.h"
#include "gameplay/camera/CameraScrollDistance.h"
#include "gameplay/camera/OrbitCamera.h"
#include "gameplay/camera/RigCameraInstaller.h"

namespace gameplay::camera {

void RegisterCameraComponents(engine::scene::ComponentRegistry& registry, const engine::Clock& clock,
                              engine::world::PhysicsScene* physics) {
    // The clock is captured by reference, so it must outlive this registry entry too.
    registry.Register("OrbitCamera",
                      [&clock, physics](engine::scene::GameObject& owner, const nlohmann::json& fields)
                          -> engine::scene::Component& {
                          OrbitCamera& camera = owner.AddComponent<OrbitCamera>(clock, physics);
                          // ReadFields can throw on bad values, and by then the component is
                          // already on its owner.
                          camera.ReadFields(fields);
                          return camera;
                      });
    registry.Register("CameraScrollDistance",
                      [&clock](engine::scene::GameObject& owner, const nlohmann::json& fields) -> engine::scene::Component& {
                          CameraScrollDistance& scroll = owner.AddComponent<CameraScrollDistance>(clock);
                          scroll.ReadFields(fields);
                          return scroll;
                      });
    registry.Register<CameraInstaller>("CameraInstaller");
    registry.Register<RigCameraInstaller>("RigCameraInstaller");
}

}  // namespace gameplay::camera
