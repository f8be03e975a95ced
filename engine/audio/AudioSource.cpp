/*
 * Moves, releases and plays one-shots for a wrapper around one mixer slot. A move empties the
 * other object, so a slot has one owner to destroy it.
 */
#include "engine/audio/AudioSource.h"

#include <utility>

namespace engine::audio {

AudioSource::AudioSource(AudioSource&& other) noexcept
    : mixer_(std::exchange(other.mixer_, nullptr)), handle_(std::exchange(other.handle_, SourceHandle{})), group_(other.group_),
      spatial_(other.spatial_), position_(other.position_) {}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
    if (this != &other) {
        // The old slot goes back first, since overwriting the handle would leave it allocated.
        Reset();
        mixer_ = std::exchange(other.mixer_, nullptr);
        handle_ = std::exchange(other.handle_, SourceHandle{});
        group_ = other.group_;
        spatial_ = other.spatial_;
        position_ = other.position_;
    }
    return *this;
}

// The returned handle is dropped, so a later Reset does not stop the sound.
void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
    if (mixer_ == nullptr) return;
    if (spatial_) mixer_->PlayOneShotAt(std::move(clip), position_, group_, volume);
    else mixer_->PlayOneShot(std::move(clip), group_, volume);
}

void AudioSource::Reset() {
    if (mixer_ != nullptr) mixer_->DestroySource(handle_);
    mixer_ = nullptr;
    handle_ = {};
}

}  // namespace engine::audio
