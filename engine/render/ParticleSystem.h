#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/render/Handle.h"

namespace engine::render {

struct ParticleSettings {
    float ratePerSecond = 10.0f;   // particles emitted per second while playing
    float ratePerMetre = 0.0f;     // particles per metre the emitter moves while playing
    float speed = 2.0f;            // metres per second along the emitter's +z cone
    float speedRandomness = 0.0f;  // 0..1 fraction of speed taken off at random
    float coneAngle = 25.0f;       // degrees from +z
    float lifetime = 1.0f;         // seconds
    float startSize = 0.5f;        // metres
    float endSize = 0.5f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    Vec3 gravity{0, 0, 0};  // metres per second squared, world
    // World-space particles stay where they were emitted; local ones move with the emitter.
    bool worldSpace = true;
    // Seconds of emission from Play until it stops by itself; 0 = until Stop.
    float duration = 0.0f;
    int maxParticles = 256;
    bool additive = false;
    TextureHandle texture{};  // null: soft round sprite
    std::uint32_t seed = 1;
};

struct Particle {
    Vec3 position;  // world or emitter-local, by the settings
    Vec3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
};

// A CPU particle emitter. Deterministic for a given seed and call sequence.
class ParticleSystem {
public:
    explicit ParticleSystem(const ParticleSettings& settings);

    ParticleSettings& Settings() { return settings_; }
    const ParticleSettings& Settings() const { return settings_; }

    void SetTransform(const Mat4& world);
    const Mat4& Transform() const { return world_; }

    void Play();
    // Stops emitting; living particles finish unless clear.
    void Stop(bool clear = false);
    void Burst(int count);
    bool IsPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Multiplies both emission rates (the quality level's particle scale).
    void SetRateScale(float scale) { rateScale_ = scale; }

    void Update(float deltaSeconds);
    const std::vector<Particle>& Particles() const { return particles_; }
    // World position of a particle.
    Vec3 WorldPosition(const Particle& p) const;
    float SizeAt(const Particle& p) const;
    Color ColorAt(const Particle& p) const;

private:
    void Emit();
    float Random01();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::minstd_rand random_;
    Mat4 world_;
    Vec3 lastOrigin_;
    bool hasOrigin_ = false;
    bool playing_ = false;
    float playedSeconds_ = 0.0f;
    float pending_ = 0.0f;
    float rateScale_ = 1.0f;
};

}  // namespace engine::render
