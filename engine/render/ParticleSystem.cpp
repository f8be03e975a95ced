/*
 * Simulates particles on the CPU: Update ages and moves the living, removes the expired, then
 * emits new ones from the time passed and the distance the emitter moved. Emission goes through
 * Emit, which Burst also calls directly, playing or not. Positions are stored in world or emitter
 * space by the settings, and WorldPosition hides the difference from readers.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine::render {

ParticleSystem::ParticleSystem(const ParticleSettings& settings) : settings_(settings), random_(settings.seed) {
    // Raised to at least 1 before the cast, since a negative count would become a huge size.
    settings_.maxParticles = std::max(1, settings_.maxParticles);
    particles_.reserve(static_cast<std::size_t>(settings_.maxParticles));
}

void ParticleSystem::SetTransform(const Mat4& world) { world_ = world; }

void ParticleSystem::Play() {
    playing_ = true;
    playedSeconds_ = 0.0f;
    pending_ = 0.0f;
    // Forgetting the origin makes the next Update count no travel, so a jump made before Play
    // emits nothing per metre.
    hasOrigin_ = false;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Burst(int count) {
    for (int i = 0; i < count; ++i) Emit();
}

float ParticleSystem::Random01() {
    return static_cast<float>(random_() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

void ParticleSystem::Emit() {
    // A full pool drops the new particle instead of replacing an old one.
    if (particles_.size() >= static_cast<std::size_t>(settings_.maxParticles)) return;
    // A direction inside the cone around +z, uniform over the spherical cap.
    const float cosMax = std::cos(std::clamp(settings_.coneAngle, 0.0f, 180.0f) * kDegToRad);
    // Spreading the cosine evenly avoids crowding at the axis: a 60 degree cone has cosMax 0.5, so
    // a random 0.5 gives 0.75, about 41 degrees.
    const float cosTheta = 1.0f - Random01() * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Random01() * 2.0f * kPi;
    const Vec3 localDir{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    const float speed = settings_.speed * (1.0f - settings_.speedRandomness * Random01());
    Particle p;
    p.lifetime = settings_.lifetime;
    if (settings_.worldSpace) {
        p.position = world_.TransformPoint(Vec3::Zero());
        // Normalized so that a scaled emitter does not change the speed.
        p.velocity = world_.TransformVector(localDir).Normalized() * speed;
    } else {
        p.position = Vec3::Zero();
        p.velocity = localDir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Update(float deltaSeconds) {
    // Gravity is given in world space, so for local particles it is turned into the emitter's
    // frame; with none alive the inverse is skipped.
    const Vec3 gravityStep = (settings_.worldSpace || particles_.empty()
                                  ? settings_.gravity
                                  : world_.Inverse().TransformVector(settings_.gravity)) *
                             deltaSeconds;
    for (Particle& p : particles_) {
        p.age += deltaSeconds;
        p.velocity += gravityStep;
        p.position += p.velocity * deltaSeconds;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    // The origin is tracked before the playing check, so it stays current while stopped.
    const Vec3 origin = world_.TransformPoint(Vec3::Zero());
    const float moved = hasOrigin_ ? Distance(origin, lastOrigin_) : 0.0f;
    lastOrigin_ = origin;
    hasOrigin_ = true;
    if (!playing_) return;
    // The fraction carries over: 10 per second over 0.25 s adds 2.5, so two are emitted and 0.5
    // waits for the next update.
    pending_ += (settings_.ratePerSecond * deltaSeconds + settings_.ratePerMetre * moved) * rateScale_;
    while (pending_ >= 1.0f) {
        pending_ -= 1.0f;
        Emit();
    }
    playedSeconds_ += deltaSeconds;
    // Tested after emitting, so the update that reaches the duration still emits for its whole
    // step.
    if (settings_.duration > 0.0f && playedSeconds_ >= settings_.duration) playing_ = false;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return settings_.worldSpace ? p.position : world_.TransformPoint(p.position);
}

float ParticleSystem::SizeAt(const Particle& p) const {
    // A lifetime of zero counts as finished and shows the end size, which also avoids dividing by
    // zero.
    const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return settings_.startSize + (settings_.endSize - settings_.startSize) * t;
}

Color ParticleSystem::ColorAt(const Particle& p) const {
    const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return Lerp(settings_.startColor, settings_.endColor, t);
}

}  // namespace engine::render
