#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/world/WorldServices.h"

namespace engine::world {

// Registers every world component under its type name ("Rigidbody", "BoxCollider",
// "SphereCollider", "CapsuleCollider", "CylinderCollider", "MeshCollider", "MeshRenderer",
// "Camera", "DirectionalLight", "TrailRenderer", "ParticleSystem", "WorldLabel",
// "AudioSource", "AudioListener", "Canvas"), each made on `services`, which must outlive
// the registry's scenes.
void RegisterWorldComponents(scene::ComponentRegistry& registry, WorldServices& services);

}  // namespace engine::world
