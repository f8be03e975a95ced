/*
 * Ties one mixer slot to the lifetime of a C++ object. Calls pass through to the mixer with the
 * stored handle, and a default-constructed, moved-from or reset object ignores them or returns a
 * neutral value. Group, position and a spatial flag are also kept here, because one-shots start in
 * slots of their own and need those settings again. The mixer must outlive the object, whose
 * destructor still calls it.
 */
#pragma once

#include <memory>

#include "engine/audio/AudioMixer.h"

namespace engine::audio {

// An owned source of the mixer: destroying it stops and frees the slot. Movable, so a
// scene component can hold one. All calls are harmless when the mixer ran out of slots.
class AudioSource {
public:
    AudioSource() = default;
    explicit AudioSource(AudioMixer& mixer) : mixer_(&mixer), handle_(mixer.CreateSource()) {}
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    AudioSource(AudioSource&& other) noexcept;
    AudioSource& operator=(AudioSource&& other) noexcept;
    ~AudioSource() { Reset(); }

    // Both tests matter: with a full pool the mixer pointer is set but the handle is dead.
    bool Valid() const { return mixer_ != nullptr && mixer_->IsAlive(handle_); }
    SourceHandle Handle() const { return handle_; }

    void SetClip(std::shared_ptr<const AudioClip> clip) { if (mixer_) mixer_->SetClip(handle_, std::move(clip)); }
    std::shared_ptr<const AudioClip> Clip() const { return mixer_ ? mixer_->Clip(handle_) : nullptr; }
    void SetGroup(MixerGroup group) {
        group_ = group;
        if (mixer_) mixer_->SetGroup(handle_, group);
    }
    void SetLoop(bool loop) { if (mixer_) mixer_->SetLoop(handle_, loop); }
    void SetPitch(float pitch) { if (mixer_) mixer_->SetPitch(handle_, pitch); }
    void SetVolume(float volume) { if (mixer_) mixer_->SetVolume(handle_, volume); }
    float Volume() const { return mixer_ ? mixer_->Volume(handle_) : 0.0f; }
    void SetMute(bool mute) { if (mixer_) mixer_->SetMute(handle_, mute); }
    bool Mute() const { return mixer_ && mixer_->Mute(handle_); }
    void SetSpatialBlend(float blend) {
        // Blend above zero, even 0.1, sends later one-shots through the positioned path; zero or
        // less keeps them plain stereo.
        spatial_ = blend > 0.0f;
        if (mixer_) mixer_->SetSpatialBlend(handle_, blend);
    }
    void SetPosition(Vec3 position) {
        position_ = position;
        if (mixer_) mixer_->SetPosition(handle_, position);
    }
    void SetDistances(float minDistance, float maxDistance, Rolloff rolloff = Rolloff::Logarithmic) {
        if (mixer_) mixer_->SetDistances(handle_, minDistance, maxDistance, rolloff);
    }
    void Play() { if (mixer_) mixer_->Play(handle_); }
    void Stop() { if (mixer_) mixer_->Stop(handle_); }
    void Pause() { if (mixer_) mixer_->Pause(handle_); }
    void UnPause() { if (mixer_) mixer_->UnPause(handle_); }
    bool IsPlaying() const { return mixer_ && mixer_->IsPlaying(handle_); }
    double PlaybackSeconds() const { return mixer_ ? mixer_->PlaybackSeconds(handle_) : 0.0; }
    // A one-shot on the same group at this source's place (2D when the source is 2D).
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume = 1.0f);

    // Can be called repeatedly: the first call clears the pointer. Group, position and the spatial
    // flag keep their values.
    void Reset();

private:
    // Not owned; null means there is no mixer to forward to.
    AudioMixer* mixer_ = nullptr;
    SourceHandle handle_{};
    MixerGroup group_ = MixerGroup::Effects;
    bool spatial_ = false;
    Vec3 position_{};
};

}  // namespace engine::audio
