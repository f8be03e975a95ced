/*
 * Hangs a particle emitter on the car and switches it on and off. The constructor builds it
 * stopped; StartPlaying and StopPlaying then act only when playing_ changes, unless forced.
 */
#include "gameplay/abilities/NitroTrailEffect.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/world/ParticleEmitter.h"

namespace gameplay::abilities {

NitroTrailEffect::NitroTrailEffect(engine::scene::SceneManager& scene, engine::world::WorldServices& services,
                                   engine::scene::GameObject& car) {
    engine::scene::GameObject& flame = scene.CreateObject("NitroEffect", &car);
    flame.GetTransform().SetLocalPosition({0.0f, 0.45f, -2.1f});
    // Turns the flame object to face the car's rear.
    flame.GetTransform().SetLocalRotation(engine::Quat::LookRotation(engine::Vec3::Back(), engine::Vec3::Up()));
    auto& emitter = flame.AddComponent<engine::world::ParticleEmitter>(services);
    // Not playing on awake agrees with playing_ starting as false.
    emitter.ReadFields(nlohmann::json{{"playOnAwake", false}, {"rate", 60.0}, {"speed", 6.0}, {"speedRandomness", 0.3},
                                      {"coneAngle", 12.0}, {"lifetime", 0.35}, {"startSize", 0.35}, {"endSize", 0.05},
                                      {"startColor", {0.35, 0.75, 1.0, 1.0}}, {"endColor", {0.9, 0.95, 1.0, 0.0}},
                                      {"maxParticles", 64}});
    flame_ = flame.Handle();
}

// With force, Play is called again even if the flame is already on. The flag changes even when the
// flame object is gone.
void NitroTrailEffect::StartPlaying(bool force) {
    if (playing_ && !force) return;
    playing_ = true;
    engine::scene::GameObject* flame = flame_.Get();
    if (auto* emitter = flame != nullptr ? flame->GetComponent<engine::world::ParticleEmitter>() : nullptr) emitter->Play();
}

// With force, Stop is called even if playing_ is already false.
void NitroTrailEffect::StopPlaying(bool force) {
    if (!playing_ && !force) return;
    playing_ = false;
    engine::scene::GameObject* flame = flame_.Get();
    if (auto* emitter = flame != nullptr ? flame->GetComponent<engine::world::ParticleEmitter>() : nullptr) emitter->Stop();
}

}  // namespace gameplay::abilities
