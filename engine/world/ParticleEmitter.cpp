/*
 * Drives one particle system in the render world on behalf of a component. The designer fields
 * fill the settings, waking creates the system from them, and every later call looks it up again
 * through the stored handle. Without a renderer or a live system the calls quietly do nothing, so
 * callers need no check of their own. Destroying the component gives the system back and clears
 * the handle.
 */
#include "engine/world/ParticleEmitter.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/world/FieldReader.h"

namespace engine::world {

void ParticleEmitter::ReadFields(const nlohmann::json& json) {
    const FieldReader fields(json);
    fields.Read("playOnAwake", playOnAwake_);
    fields.Read("rate", settings_.ratePerSecond, 0.0f);
    fields.Read("ratePerMetre", settings_.ratePerMetre, 0.0f);
    fields.Read("speed", settings_.speed);
    fields.Read("speedRandomness", settings_.speedRandomness, 0.0f);
    fields.Read("coneAngle", settings_.coneAngle, 0.0f);
    fields.Read("lifetime", settings_.lifetime, 0.0f);
    fields.Read("startSize", settings_.startSize, 0.0f);
    fields.Read("endSize", settings_.endSize, 0.0f);
    fields.Read("startColor", settings_.startColor);
    fields.Read("endColor", settings_.endColor);
    fields.Read("gravity", settings_.gravity);
    fields.Read("worldSpace", settings_.worldSpace);
    fields.Read("duration", settings_.duration, 0.0f);
    fields.Read("maxParticles", settings_.maxParticles);
    if (settings_.maxParticles < 1) throw std::runtime_error("field \"maxParticles\": expected at least 1");
    fields.Read("additive", settings_.additive);
    // The field is read as a signed int and converted back modulo 2^32, so a seed of -1 is stored
    // as 4294967295.
    int seed = static_cast<int>(settings_.seed);
    fields.Read("seed", seed);
    settings_.seed = static_cast<std::uint32_t>(seed);
}

render::ParticleSystem* ParticleEmitter::GetParticles() {
    render::RenderWorld* world = Services().Render();
    return world != nullptr ? world->GetParticles(particles_.value) : nullptr;
}

void ParticleEmitter::Play() {
    if (render::ParticleSystem* particles = GetParticles()) {
        // The pose goes in before emission starts, otherwise the first particles could appear
        // where the object stood at the last sync.
        SyncFrame();
        particles->Play();
    }
}

void ParticleEmitter::Stop(bool clear) {
    if (render::ParticleSystem* particles = GetParticles()) particles->Stop(clear);
}

void ParticleEmitter::Burst(int count) {
    if (render::ParticleSystem* particles = GetParticles()) {
        SyncFrame();
        particles->Burst(count);
    }
}

bool ParticleEmitter::IsPlaying() {
    render::ParticleSystem* particles = GetParticles();
    return particles != nullptr && particles->IsPlaying();
}

void ParticleEmitter::Awake() {
    FrameSyncedComponent::Awake();
    if (render::RenderWorld* world = Services().Render()) particles_.value = world->CreateParticles(settings_);
}

void ParticleEmitter::OnEnable() {
    // This runs at every enable, so an emitter that was switched off and on again restarts too.
    if (playOnAwake_) Play();
}

void ParticleEmitter::OnDisable() { Stop(true); }

void ParticleEmitter::OnDestroy() {
    if (render::RenderWorld* world = Services().Render()) world->DestroyParticles(particles_.value);
    particles_.value = {};
}

void ParticleEmitter::SyncFrame() {
    if (render::ParticleSystem* particles = GetParticles()) {
        // Scale is fixed at one, so the object's own scale is not passed on to the particles.
        particles->SetTransform(Mat4::TRS(GetTransform().Position(), GetTransform().Rotation(), Vec3::One()));
    }
}

}  // namespace engine::world
