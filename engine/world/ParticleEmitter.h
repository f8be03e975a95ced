#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/render/RenderWorld.h"
#include "engine/world/FrameSyncedComponent.h"
#include "engine/world/ResetOnCopy.h"

namespace engine::world {

// A particle system at its object (emitting along the object's forward axis). It stops and
// clears while the object is inactive. Designer fields: "playOnAwake" (default true),
// "rate" (per second), "ratePerMetre", "speed", "speedRandomness", "coneAngle", "lifetime",
// "startSize", "endSize", "startColor", "endColor", "gravity", "worldSpace", "duration",
// "maxParticles", "additive", "seed".
class ParticleEmitter final : public FrameSyncedComponent {
public:
    using FrameSyncedComponent::FrameSyncedComponent;
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<ParticleEmitter>(*this); }

    void Play();
    void Stop(bool clear = false);
    void Burst(int count);
    bool IsPlaying();
    // Null before the component woke or without a renderer.
    render::ParticleSystem* GetParticles();
    const render::ParticleSettings& Settings() const { return settings_; }

    void ReadFields(const nlohmann::json& fields);
    void SyncFrame() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    render::ParticleSettings settings_;
    bool playOnAwake_ = true;
    ResetOnCopy<render::ParticlesHandle> particles_;
};

}  // namespace engine::world
