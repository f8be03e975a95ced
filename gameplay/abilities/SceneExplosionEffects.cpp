/*
 * Spawns a one-off particle explosion as a scene object of its own and returns a handle to it,
 * leaving its removal to others.
 */
#include "gameplay/abilities/SceneExplosionEffects.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/world/ParticleEmitter.h"

namespace gameplay::abilities {

engine::scene::ObjectHandle SceneExplosionEffects::Spawn(const engine::Vec3& position, const engine::Vec3& scale) {
    engine::scene::GameObject& effect = scene_->CreateObject("ShellExplosion");
    effect.GetTransform().SetPosition(position);
    // Points the object's forward axis straight up.
    effect.GetTransform().SetLocalRotation(engine::Quat::LookRotation(engine::Vec3::Up(), engine::Vec3::Forward()));
    effect.GetTransform().SetLocalScale(scale);
    auto& emitter = effect.AddComponent<engine::world::ParticleEmitter>(*services_);
    // The emitter takes single numbers, so the three scales are averaged: (1, 2, 3) gives 2, hence
    // speed 14 and sizes from 1.4 to 4.4.
    const float size = (scale.x + scale.y + scale.z) / 3.0f;
    emitter.ReadFields(nlohmann::json{{"playOnAwake", false}, {"rate", 0.0}, {"speed", 7.0 * size},
                                      {"speedRandomness", 0.6}, {"coneAngle", 85.0}, {"lifetime", 0.9},
                                      {"startSize", 0.7 * size}, {"endSize", 2.2 * size},
                                      {"startColor", {1.0, 0.6, 0.15, 1.0}}, {"endColor", {0.2, 0.2, 0.2, 0.0}},
                                      {"gravity", {0.0, 1.5, 0.0}}, {"maxParticles", 96}});
    // With a rate of 0 the particles come from this burst; 64 stays under the limit of 96.
    emitter.Burst(64);
    return effect.Handle();
}

}  // namespace gameplay::abilities
