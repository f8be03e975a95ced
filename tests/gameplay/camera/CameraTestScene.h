#pragma once

#include <string>

#include "engine/host/LayerConfig.h"
#include "engine/loop/Clock.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/CameraComponent.h"
#include "engine/world/PhysicsScene.h"
#include "engine/world/WorldServices.h"
#include "gameplay/camera/OrbitCamera.h"

namespace gameplay::camera::testing {

// A car object, a camera rig with an OrbitCamera and a physics world for walls, stepped by
// hand on a simulated clock.
class CameraTestScene {
public:
    CameraTestScene() : scene(engine::scene::AssetPaths{CP_ASSETS_DIR}, registry) {
        car = &scene.CreateObject("Car");
        rig = &scene.CreateObject("CameraRig");
        rig->AddComponent<engine::world::CameraComponent>(services);
        orbit = &rig->AddComponent<OrbitCamera>(clock, &physics);
    }

    // Frames of `seconds` each; the car moves by `velocity` of scaled time before the camera.
    void Frames(int count, engine::Vec3 velocity = {}, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            clock.BeginFrame(seconds);
            if (car) car->GetTransform().SetPosition(car->GetTransform().Position() + velocity * clock.DeltaTime());
            scene.Update();
            scene.LateUpdate();
        }
    }

    // A static box collider on its own object.
    void AddWall(engine::Vec3 center, engine::Vec3 halfExtents, int layer = 0, bool trigger = false) {
        engine::scene::GameObject& wall = scene.CreateObject("Wall");
        wall.SetLayer(layer);
        wall.GetTransform().SetPosition(center);
        auto& box = wall.AddComponent<engine::world::BoxCollider>(services);
        box.SetSize(halfExtents * 2.0f);
        box.SetIsTrigger(trigger);
    }

    static engine::world::WorldFacilities Facilities(engine::world::PhysicsScene& physics) {
        engine::world::WorldFacilities facilities;
        facilities.physics = &physics;
        return facilities;
    }

    engine::Vec3 CameraPosition() const { return rig->GetTransform().Position(); }
    engine::Vec3 CameraForward() const { return rig->GetTransform().Forward(); }

    engine::scene::ComponentRegistry registry;
    // Layer names as the game has them, so rig templates can name their obstruction layers.
    engine::world::PhysicsScene physics{engine::host::LoadLayerConfig(CP_ASSETS_DIR)};
    engine::world::WorldServices services{Facilities(physics)};
    engine::Clock clock;
    engine::scene::SceneManager scene;
    engine::scene::GameObject* car = nullptr;
    engine::scene::GameObject* rig = nullptr;
    OrbitCamera* orbit = nullptr;
};

}  // namespace gameplay::camera::testing
