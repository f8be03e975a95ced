/*
 * Fills the component registry with one factory per world component. Each factory adds the
 * component to the given object, hands it the shared services and then lets it read its JSON
 * fields.
 */
#include "engine/world/WorldComponents.h"

#include "engine/world/AudioListenerComponent.h"
#include "engine/world/AudioSourceComponent.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/CameraComponent.h"
#include "engine/world/CanvasComponent.h"
#include "engine/world/CapsuleCollider.h"
#include "engine/world/CylinderCollider.h"
#include "engine/world/DirectionalLight.h"
#include "engine/world/MeshCollider.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/Rigidbody.h"
#include "engine/world/SphereCollider.h"
#include "engine/world/TrailRenderer.h"
#include "engine/world/WorldLabelComponent.h"

namespace engine::world {
namespace {

template <typename T>
void Add(scene::ComponentRegistry& registry, const char* name, WorldServices& services) {
    // The factory holds services by reference and runs long after this function returns, so the
    // object must outlive the registry's use of it.
    registry.Register(name, [&services](scene::GameObject& owner, const nlohmann::json& fields) -> scene::Component& {
        T& component = owner.AddComponent<T>(services);
        // A type without an accessible ReadFields still compiles, and its fields are then ignored
        // without a message. If ReadFields throws, the component has already been added to the
        // owner.
        if constexpr (requires { component.ReadFields(fields); }) component.ReadFields(fields);
        return component;
    });
}

}  // namespace

// The strings are the lookup keys and need not match the class names: "ParticleSystem" makes a
// ParticleEmitter and "Camera" a CameraComponent.
void RegisterWorldComponents(scene::ComponentRegistry& registry, WorldServices& services) {
    Add<Rigidbody>(registry, "Rigidbody", services);
    Add<BoxCollider>(registry, "BoxCollider", services);
    Add<SphereCollider>(registry, "SphereCollider", services);
    Add<CapsuleCollider>(registry, "CapsuleCollider", services);
    Add<CylinderCollider>(registry, "CylinderCollider", services);
    Add<MeshCollider>(registry, "MeshCollider", services);
    Add<MeshRenderer>(registry, "MeshRenderer", services);
    Add<CameraComponent>(registry, "Camera", services);
    Add<DirectionalLight>(registry, "DirectionalLight", services);
    Add<TrailRenderer>(registry, "TrailRenderer", services);
    Add<ParticleEmitter>(registry, "ParticleSystem", services);
    Add<WorldLabelComponent>(registry, "WorldLabel", services);
    Add<AudioSourceComponent>(registry, "AudioSource", services);
    Add<AudioListenerComponent>(registry, "AudioListener", services);
    Add<CanvasComponent>(registry, "Canvas", services);
}

}  // namespace engine::world
