/*
 * Runs world components in a GoogleTest case without a window or a real clock. Tests place objects
 * with the box helpers and then call the frame stepper; each frame drives whatever physics and the
 * scene hooked onto the loop, and finally the fixture's own render sync. Contacts raised along the
 * way reach a log component, which turns them into strings a test can count. Everything shares one
 * loop, scene and physics world per test, so nothing carries over between tests.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/SceneLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/PhysicsListener.h"
#include "engine/world/PhysicsScene.h"
#include "engine/world/Rigidbody.h"
#include "engine/world/SphereCollider.h"
#include "engine/world/WorldComponents.h"
#include "engine/world/WorldServices.h"

namespace engine::world::testing {

// Writes down every contact as "<Event>:<other object>".
class ContactLog : public scene::Component, public PhysicsListener {
public:
    std::vector<std::string> events;

    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c.gameObject); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.gameObject); }
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", &other.GetGameObject()); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", &other.GetGameObject()); }

    // Matches by prefix, so "TriggerEnter" counts every trigger entry, while "TriggerEnter:Floor"
    // narrows it to objects whose name starts with Floor.
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e.rfind(event, 0) == 0 ? 1 : 0;
        return n;
    }

private:
    void Note(const char* event, const scene::GameObject* other) {
        events.push_back(std::string(event) + ":" + (other != nullptr ? other->Name() : "?"));
    }
};

// A scene, its physics and render world on a hand-stepped loop of 1/60 s frames.
class WorldFixture : public ::testing::Test {
protected:
    // Component types are registered here, before a test body can create any object.
    WorldFixture() {
        RegisterWorldComponents(registry, services);
        physicsConnections = physics.ConnectTo(loop);
        connections = scene::ConnectSceneToLoop(scene, loop);
        connections += loop.Add(FramePhase::Render, [this] { services.SyncFrame(); });
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.RunFrame(1.0f / 60.0f);
    }

    // Without a Rigidbody, the object is a collider alone.
    scene::GameObject& StaticBox(const std::string& name, const Vec3& position, const Vec3& size) {
        scene::GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>(services).SetSize(size);
        return object;
    }

    scene::GameObject& DynamicBox(const std::string& name, const Vec3& position) {
        scene::GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>(services);
        object.AddComponent<Rigidbody>(services);
        return object;
    }

    // Declaration order matters: the services take addresses of the physics, render world and
    // mixer, and the scene takes the registry, so those come first.
    Clock clock{std::make_shared<ManualWallClock>()};
    FrameLoop loop{clock};
    PhysicsScene physics;
    render::RenderWorld render;
    audio::AudioMixer mixer;
    WorldServices services{WorldFacilities{&physics, &render, nullptr, &mixer, nullptr, nullptr, CP_ASSETS_DIR}};
    scene::ComponentRegistry registry;
    scene::SceneManager scene{scene::AssetPaths{CP_ASSETS_DIR}, registry};
    // Both lists come last and are destroyed first, while the loop, scene and physics they tie
    // together still exist.
    ConnectionList connections;
    ConnectionList physicsConnections;
};

}  // namespace engine::world::testing
