#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerGroup.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine::audio {

// A source slot with a generation: a handle to a destroyed source (or a finished one-shot)
// is detectably dead and every call on it does nothing.
struct SourceHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: never valid
    bool operator==(const SourceHandle&) const = default;
};

// Logarithmic: full volume up to the minimum distance, then min / distance, held from the
// maximum distance on. Linear: full up to the minimum, silent at the maximum.
enum class Rolloff { Logarithmic, Linear };

// Software mixer: a fixed pool of sources mixed into interleaved stereo float. The device
// callback calls Render from its own thread; every method is safe to call from the game
// thread meanwhile. Render allocates nothing.
class AudioMixer {
public:
    static constexpr int kChannels = 2;
    static constexpr int kMaxSources = 96;
    static constexpr int kDefaultSampleRate = 48000;

    explicit AudioMixer(int sampleRate = kDefaultSampleRate);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int SampleRate() const { return sampleRate_; }

    // Exposed parameters in decibels: "MasterVolume", "MusicVolume", "SfxVolume". False for
    // an unknown name (and for a non-finite value on Set).
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    void SetGroupVolumeDb(MixerGroup group, float decibels);
    float GroupVolumeDb(MixerGroup group) const;

    // The listener: pausing holds every source where it is and renders silence; the volume
    // (0..1) scales everything after the groups.
    void SetPaused(bool paused);
    bool Paused() const;
    void SetListenerVolume(float volume);
    float ListenerVolume() const;
    void SetListener(Vec3 position, Quat rotation);

    // Sources. CreateSource gives an invalid handle (and logs) when all slots are in use.
    SourceHandle CreateSource();
    void DestroySource(SourceHandle source);
    bool IsAlive(SourceHandle source) const;

    void SetClip(SourceHandle source, std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> Clip(SourceHandle source) const;
    void SetGroup(SourceHandle source, MixerGroup group);
    void SetLoop(SourceHandle source, bool loop);
    // 1 plays at the clip's speed, 2 an octave up in half the time; clamped to 0..4.
    void SetPitch(SourceHandle source, float pitch);
    // 0..1 (clamped).
    void SetVolume(SourceHandle source, float volume);
    float Volume(SourceHandle source) const;
    void SetMute(SourceHandle source, bool mute);
    bool Mute(SourceHandle source) const;
    // 0: plain stereo; 1: positioned in the world around the listener.
    void SetSpatialBlend(SourceHandle source, float blend);
    void SetPosition(SourceHandle source, Vec3 position);
    void SetDistances(SourceHandle source, float minDistance, float maxDistance, Rolloff rolloff = Rolloff::Logarithmic);

    // Play restarts from the beginning; Pause keeps the place for UnPause.
    void Play(SourceHandle source);
    void Stop(SourceHandle source);
    void Pause(SourceHandle source);
    void UnPause(SourceHandle source);
    bool IsPlaying(SourceHandle source) const;
    double PlaybackSeconds(SourceHandle source) const;

    // Fire and forget: the source frees itself when the clip ends. The handle may be kept
    // to stop it early.
    SourceHandle PlayOneShot(std::shared_ptr<const AudioClip> clip, MixerGroup group = MixerGroup::Effects, float volume = 1.0f,
                             float pitch = 1.0f);
    SourceHandle PlayOneShotAt(std::shared_ptr<const AudioClip> clip, Vec3 position, MixerGroup group = MixerGroup::Effects,
                               float volume = 1.0f);

    int SourceCount() const;
    int PlayingCount() const;

    // Mixes `frames` stereo frames into `out` (2 x frames floats, overwritten).
    void Render(float* out, int frames);

private:
    struct Source {
        std::uint32_t generation = 1;
        bool alive = false;
        bool oneShot = false;
        std::shared_ptr<const AudioClip> clip;
        MixerGroup group = MixerGroup::Effects;
        bool loop = false;
        bool mute = false;
        bool playing = false;
        bool paused = false;
        float pitch = 1.0f;
        float volume = 1.0f;
        float spatialBlend = 0.0f;
        Vec3 position{};
        float minDistance = 1.0f;
        float maxDistance = 500.0f;
        Rolloff rolloff = Rolloff::Logarithmic;
        double cursor = 0.0;  // frames into the clip
    };

    Source* Find(SourceHandle source);
    const Source* Find(SourceHandle source) const;
    SourceHandle Allocate();
    // With the lock held: a playing one-shot in a fresh slot, or an invalid handle.
    SourceHandle StartOneShot(std::shared_ptr<const AudioClip> clip, MixerGroup group, float volume, float pitch);
    void Release(std::uint32_t index);
    float GroupGain(MixerGroup group) const;
    void SpatialGains(const Source& source, float& left, float& right) const;
    void MixSource(Source& source, std::uint32_t index, float* out, int frames);

    int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<Source> sources_;
    std::array<float, kMixerGroupCount> groupDb_{};
    bool paused_ = false;
    float listenerVolume_ = 1.0f;
    Vec3 listenerPosition_{};
    Quat listenerRotation_{};
    bool warnedFull_ = false;
};

}  // namespace engine::audio
