/*
 * Hands the object's position and rotation to the mixer on each sync, or does nothing without a
 * mixer.
 */
#include "engine/world/AudioListenerComponent.h"

#include "engine/audio/AudioMixer.h"
#include "engine/scene/GameObject.h"

namespace engine::world {

void AudioListenerComponent::SyncFrame() {
    if (audio::AudioMixer* mixer = Services().Audio()) {
        mixer->SetListener(GetTransform().Position(), GetTransform().Rotation());
    }
}

}  // namespace engine::world
