#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/world/AudioSourceComponent.h"
#include "engine/world/ParticleEmitter.h"

namespace gameplay::car {

// The burst of something blowing up: the particles and the sound on its object, each
// played when present.
class DestructionView final : public engine::scene::Component {
public:
    // How many times it has played (headless runs have no particles to look at).
    int PlayCount() const { return playCount_; }

    void Play() {
        ++playCount_;
        if (auto* particles = GetComponent<engine::world::ParticleEmitter>()) particles->Play();
        if (auto* sound = GetComponent<engine::world::AudioSourceComponent>()) sound->Play();
    }

private:
    int playCount_ = 0;
};

}  // namespace gameplay::car
