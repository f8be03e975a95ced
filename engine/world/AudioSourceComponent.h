#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/FrameSyncedComponent.h"
#include "engine/world/ResetOnCopy.h"

namespace engine::world {

// A mixer source at its object's position, stopped while the object is inactive. The clip
// is a WAV file under the assets folder ("clip") or a sound made in code ("synth":
// "EngineHum", "Click", "Whoosh", "Jingle", "Boom", "MusicLoop"). Other designer fields:
// "group" ("Effects" or "Music"), "loop", "volume" (0..1), "pitch", "mute",
// "spatialBlend" (0 flat, 1 positioned), "minDistance", "maxDistance", "playOnAwake".
class AudioSourceComponent final : public FrameSyncedComponent {
public:
    using FrameSyncedComponent::FrameSyncedComponent;
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<AudioSourceComponent>(*this); }

    void SetClip(std::shared_ptr<const audio::AudioClip> clip);
    std::shared_ptr<const audio::AudioClip> Clip() const { return clip_; }
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return source_.value.IsPlaying(); }
    void PlayOneShot(std::shared_ptr<const audio::AudioClip> clip, float volume = 1.0f);
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    audio::AudioSource& Source() { return source_.value; }

    void ReadFields(const nlohmann::json& fields);
    void SyncFrame() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const audio::AudioClip> clip_;
    std::string clipPath_;
    std::string synth_;
    audio::MixerGroup group_ = audio::MixerGroup::Effects;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    bool playOnAwake_ = false;
    ResetOnCopy<audio::AudioSource> source_;
};

}  // namespace engine::world
