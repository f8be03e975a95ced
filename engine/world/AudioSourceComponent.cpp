/*
 * Keeps a sound's settings in members and mirrors them to a mixer source. ReadFields fills the
 * members only, so it has to run before Awake, which obtains the clip, creates the source and
 * pushes every setting to it. After that the setters write both sides, and SyncFrame makes the
 * source follow the object. Enabling may start playback, disabling stops it and destroying resets
 * the source.
 */
#include "engine/world/AudioSourceComponent.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/WavLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/world/FieldReader.h"

namespace engine::world {
namespace {

// Returns null for an unknown name, which is how ReadFields recognises a bad one.
std::shared_ptr<const audio::AudioClip> Synthesise(const std::string& name, int sampleRate) {
    using audio::ClipSynth;
    if (name == "EngineHum") return ClipSynth::EngineHum(sampleRate);
    if (name == "Click") return ClipSynth::Click(sampleRate);
    if (name == "Whoosh") return ClipSynth::Whoosh(sampleRate);
    if (name == "Jingle") return ClipSynth::Jingle(sampleRate);
    if (name == "Boom") return ClipSynth::Boom(sampleRate);
    if (name == "MusicLoop") return ClipSynth::MusicLoop(sampleRate);
    return nullptr;
}

}  // namespace

void AudioSourceComponent::ReadFields(const nlohmann::json& json) {
    const FieldReader fields(json);
    fields.Read("clip", clipPath_);
    fields.Read("synth", synth_);
    // Makes the sound only to check its name, so a typo fails at load; Awake makes the one that is
    // played, at the mixer's own rate.
    if (!synth_.empty() && !Synthesise(synth_, 8000)) {
        throw std::runtime_error("field \"synth\": unknown sound '" + synth_ + "'");
    }
    std::string group;
    fields.Read("group", group);
    if (group == "Music") {
        group_ = audio::MixerGroup::Music;
    } else if (group == "Effects" || group.empty()) {
        // A missing group counts as Effects.
        group_ = audio::MixerGroup::Effects;
    } else {
        throw std::runtime_error("field \"group\": expected \"Effects\" or \"Music\"");
    }
    fields.Read("loop", loop_);
    fields.Read("volume", volume_, 0.0f);
    fields.Read("pitch", pitch_, 0.0f);
    fields.Read("mute", mute_);
    fields.Read("spatialBlend", spatialBlend_, 0.0f);
    fields.Read("minDistance", minDistance_, 0.0f);
    fields.Read("maxDistance", maxDistance_, 0.0f);
    fields.Read("playOnAwake", playOnAwake_);
}

void AudioSourceComponent::Awake() {
    FrameSyncedComponent::Awake();
    audio::AudioMixer* mixer = Services().Audio();
    if (mixer == nullptr) return;
    // A clip already set through SetClip wins over the file, and the file wins over the synth.
    if (!clip_ && !clipPath_.empty()) {
        clip_ = audio::WavLoader::Load(Services().AssetsRoot() / clipPath_, mixer->SampleRate());
    } else if (!clip_ && !synth_.empty()) {
        clip_ = Synthesise(synth_, mixer->SampleRate());
    }
    audio::AudioSource& source = source_.value;
    // The new source knows none of the settings, so all of them follow; a member left out here
    // would have no effect until its setter is called.
    source = audio::AudioSource(*mixer);
    source.SetClip(clip_);
    source.SetGroup(group_);
    source.SetLoop(loop_);
    source.SetVolume(volume_);
    source.SetPitch(pitch_);
    source.SetMute(mute_);
    source.SetSpatialBlend(spatialBlend_);
    source.SetDistances(minDistance_, maxDistance_);
    source.SetPosition(GetTransform().Position());
}

void AudioSourceComponent::OnEnable() {
    // Runs on every enable, so the sound starts again each time the object is reactivated, not
    // only the first time.
    if (playOnAwake_) Play();
}

void AudioSourceComponent::OnDisable() { source_.value.Stop(); }

void AudioSourceComponent::OnDestroy() { source_.value.Reset(); }

void AudioSourceComponent::SyncFrame() { source_.value.SetPosition(GetTransform().Position()); }

void AudioSourceComponent::SetClip(std::shared_ptr<const audio::AudioClip> clip) {
    clip_ = std::move(clip);
    source_.value.SetClip(clip_);
}

void AudioSourceComponent::Play() {
    // The object may have moved since the last sync, so the position is refreshed before the sound
    // starts.
    source_.value.SetPosition(GetTransform().Position());
    source_.value.Play();
}

void AudioSourceComponent::Stop() { source_.value.Stop(); }
void AudioSourceComponent::Pause() { source_.value.Pause(); }
void AudioSourceComponent::UnPause() { source_.value.UnPause(); }

// Leaves clip_ alone, so a later Play still uses the component's own clip.
void AudioSourceComponent::PlayOneShot(std::shared_ptr<const audio::AudioClip> clip, float volume) {
    source_.value.SetPosition(GetTransform().Position());
    source_.value.PlayOneShot(std::move(clip), volume);
}

void AudioSourceComponent::SetVolume(float volume) {
    // The member answers Volume() and is what Awake applies, so a value set before Awake is not
    // lost.
    volume_ = volume;
    source_.value.SetVolume(volume);
}

void AudioSourceComponent::SetPitch(float pitch) {
    pitch_ = pitch;
    source_.value.SetPitch(pitch);
}

void AudioSourceComponent::SetLoop(bool loop) {
    loop_ = loop;
    source_.value.SetLoop(loop);
}

void AudioSourceComponent::SetMute(bool mute) {
    mute_ = mute;
    source_.value.SetMute(mute);
}

}  // namespace engine::world
