/*
 * Mixes a fixed pool of sources into interleaved stereo floats, scaled by source, group and
 * listener volume. Callers hold handles made of a slot index and a generation; Find turns one into
 * a live source or null, so calls through a stale handle do nothing or return a default. Render
 * walks the same slots on the audio device's thread, so the entry points take mutex_, while
 * helpers such as Find, Allocate, Release and MixSource rely on the caller holding it. One-shots
 * give up their slot when they end; other sources keep theirs until DestroySource.
 */
#include "engine/audio/AudioMixer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Decibels.h"

namespace engine::audio {

namespace {

struct Parameter {
    std::string_view name;
    MixerGroup group;
};

constexpr std::array kParameters = {
    Parameter{"MasterVolume", MixerGroup::Master},
    Parameter{"MusicVolume", MixerGroup::Music},
    Parameter{"SfxVolume", MixerGroup::Effects},
};

// The enum value is the position in groupDb_, so the numbering of the groups must fit that array.
int GroupIndex(MixerGroup group) { return static_cast<int>(group); }

}  // namespace

// All slots are made up front, so starting a sound does not resize the vector. Rates below 8000 Hz
// are raised to 8000.
AudioMixer::AudioMixer(int sampleRate) : sampleRate_(std::max(8000, sampleRate)), sources_(kMaxSources) {}

// False means a non-finite value or an unknown name. The lock is taken in SetGroupVolumeDb, not
// here.
bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    if (!std::isfinite(decibels)) {
        spdlog::warn("audio: mixer parameter \"{}\" refused a non-finite value", parameter);
        return false;
    }
    for (const Parameter& p : kParameters) {
        if (p.name == parameter) {
            SetGroupVolumeDb(p.group, decibels);
            return true;
        }
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    for (const Parameter& p : kParameters) {
        if (p.name == parameter) {
            decibels = GroupVolumeDb(p.group);
            return true;
        }
    }
    return false;
}

void AudioMixer::SetGroupVolumeDb(MixerGroup group, float decibels) {
    if (!std::isfinite(decibels)) return;
    std::lock_guard lock(mutex_);
    groupDb_[GroupIndex(group)] = decibels;
}

float AudioMixer::GroupVolumeDb(MixerGroup group) const {
    std::lock_guard lock(mutex_);
    return groupDb_[GroupIndex(group)];
}

void AudioMixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool AudioMixer::Paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void AudioMixer::SetListenerVolume(float volume) {
    std::lock_guard lock(mutex_);
    // NaN would pass through clamp and into every mixed sample, so a non-finite volume keeps the
    // old one.
    listenerVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : listenerVolume_;
}

float AudioMixer::ListenerVolume() const {
    std::lock_guard lock(mutex_);
    return listenerVolume_;
}

void AudioMixer::SetListener(Vec3 position, Quat rotation) {
    // Both values change under one lock, so Render cannot combine a new position with an old
    // rotation.
    std::lock_guard lock(mutex_);
    listenerPosition_ = position;
    listenerRotation_ = rotation;
}

AudioMixer::Source* AudioMixer::Find(SourceHandle source) {
    // Generation 0 is the empty handle. Any other must match a live slot, which turns away handles
    // to a slot that has since been freed or reused.
    if (source.generation == 0 || source.index >= sources_.size()) return nullptr;
    Source& s = sources_[source.index];
    return s.alive && s.generation == source.generation ? &s : nullptr;
}

const AudioMixer::Source* AudioMixer::Find(SourceHandle source) const {
    return const_cast<AudioMixer*>(this)->Find(source);
}

SourceHandle AudioMixer::Allocate() {
    for (std::uint32_t i = 0; i < sources_.size(); ++i) {
        Source& s = sources_[i];
        if (s.alive) continue;
        const std::uint32_t generation = s.generation;
        // The reset clears the last sound's settings and any clip it still holds. The generation
        // is carried over because Find compares it with the handle.
        s = Source{};
        s.generation = generation;
        s.alive = true;
        return {i, generation};
    }
    // Logged once per mixer, or a full pool would repeat the line for each dropped sound.
    if (!warnedFull_) {
        spdlog::warn("audio: all {} sources are in use; further sounds are dropped", kMaxSources);
        warnedFull_ = true;
    }
    return {};
}

// Advancing the generation here, and not at the next allocation, makes the handles to this slot
// stale at once.
void AudioMixer::Release(std::uint32_t index) {
    Source& s = sources_[index];
    s.alive = false;
    s.playing = false;
    // Clips are freed on the game thread's next allocation, never inside Render.
    ++s.generation;
    // Zero is skipped when the counter wraps, because Find refuses it.
    if (s.generation == 0) s.generation = 1;
}

SourceHandle AudioMixer::CreateSource() {
    std::lock_guard lock(mutex_);
    return Allocate();
}

void AudioMixer::DestroySource(SourceHandle source) {
    std::shared_ptr<const AudioClip> clip;  // released after the lock
    std::lock_guard lock(mutex_);
    if (Source* s = Find(source)) {
        clip = std::move(s->clip);
        Release(source.index);
    }
}

bool AudioMixer::IsAlive(SourceHandle source) const {
    std::lock_guard lock(mutex_);
    return Find(source) != nullptr;
}

void AudioMixer::SetClip(SourceHandle source, std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex_);
    if (Source* s = Find(source)) {
        // The swap leaves the old clip in the parameter, which is destroyed after the lock is
        // released. Playback stops even if the same clip is set again, so Play has to follow.
        std::swap(s->clip, clip);
        s->cursor = 0.0;
        s->playing = false;
    }
}

std::shared_ptr<const AudioClip> AudioMixer::Clip(SourceHandle source) const {
    std::lock_guard lock(mutex_);
    const Source* s = Find(source);
    return s ? s->clip : nullptr;
}

void AudioMixer::SetGroup(SourceHandle source, MixerGroup group) {
    std::lock_guard lock(mutex_);
    if (Source* s = Find(source)) s->group = group;
}

void AudioMixer::SetLoop(SourceHandle source, bool loop) {
    std::lock_guard lock(mutex_);
    if (Source* s = Find(source)) s->loop = loop;
}

void AudioMixer::SetPitch(SourceHandle source, float pitch) {
    std::lock_guard lock(mutex_);
    // Pitch is a speed factor: 2 plays twice as fast, while 0 freezes the cursor and adds no sound
    // although the source still counts as playing.
    if (Source* s = Find(source); s && std::isfinite(pitch)) s->pitch = std::clamp(pitch, 0.0f, 4.0f);
}

void AudioMixer::SetVolume(SourceHandle source, float volume) {
    std::lock_guard lock(mutex_);
    if (Source* s = Find(source); s && std::isfinite(volume)) s->volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::Volume(SourceHandle source) const {
    std::lock_guard lock(mutex_);
    const Source* s = Find(source);
    return s ? s->volume : 0.0f;
}

void AudioMixer::SetMute(SourceHandle source, bool mute) {
    std::lock_guard lock(mutex_);
    if (Source* s = Find(source)) s->mute = mute;
}

bool AudioMixer::Mute(SourceHandle source) const {
    std::lock_guard lock(mutex_);
    const Source* s = Find(source);
    return s && s->mute;
}

void AudioMixer::SetSpatialBlend(SourceHandle source, float blend) {
    std::lock_guard lock(mutex_);
    if (Source* s = Find(source); s && std::isfinite(blend)) s->spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

void AudioMixer::SetPosition(SourceHandle source, Vec3 position) {
    std::lock_guard lock(mutex_);
    if (Source* s = Find(source)) s->position = position;
}

void AudioMixer::SetDistances(SourceHandle source, float minDistance, float maxDistance, Rolloff rolloff) {
    std::lock_guard lock(mutex_);
    Source* s = Find(source);
    if (s == nullptr || !std::isfinite(minDistance) || !std::isfinite(maxDistance)) return;
    // With a minimum of 0, logarithmic rolloff would give no sound at any distance.
    s->minDistance = std::max(minDistance, 0.001f);
    // A maximum below the minimum (an unset designer value of 0) means "no falloff range".
    s->maxDistance = std::max(maxDistance, s->minDistance);
    s->rolloff = rolloff;
}

void AudioMixer::Play(SourceHandle source) {
    std::lock_guard lock(mutex_);
    if (Source* s = Find(source)) {
        // Play restarts from the first frame even if the source is already playing, and it clears
        // a pause.
        s->cursor = 0.0;
        s->playing = s->clip != nullptr;
        s->paused = false;
    }
}

void AudioMixer::Stop(SourceHandle source) {
    // Declared before the lock so that it is destroyed after it; freeing the last reference to a
    // clip then does not hold up the audio thread.
    std::shared_ptr<const AudioClip> clip;
    std::lock_guard lock(mutex_);
    Source* s = Find(source);
    if (s == nullptr) return;
    s->playing = false;
    s->paused = false;
    s->cursor = 0.0;
    // A stopped one-shot gives up its slot, so its handle is stale from here on. Other sources
    // keep their slot and clip for another Play.
    if (s->oneShot) {
        clip = std::move(s->clip);
        Release(source.index);
    }
}

void AudioMixer::Pause(SourceHandle source) {
    std::lock_guard lock(mutex_);
    // The playing flag and cursor stay as they are, so UnPause resumes at the same spot. Pausing a
    // stopped source does nothing.
    if (Source* s = Find(source); s && s->playing) s->paused = true;
}

void AudioMixer::UnPause(SourceHandle source) {
    std::lock_guard lock(mutex_);
    if (Source* s = Find(source)) s->paused = false;
}

bool AudioMixer::IsPlaying(SourceHandle source) const {
    std::lock_guard lock(mutex_);
    const Source* s = Find(source);
    // Looks at the source alone; the mixer-wide pause does not change the answer.
    return s && s->playing && !s->paused;
}

double AudioMixer::PlaybackSeconds(SourceHandle source) const {
    std::lock_guard lock(mutex_);
    const Source* s = Find(source);
    // The cursor counts the clip's own frames, so the clip's rate is the divisor and not the
    // mixer's: frame 22050 at 44100 Hz is 0.5 seconds.
    return s && s->clip ? s->cursor / s->clip->SampleRate() : 0.0;
}

// Expects mutex_ to be held and a clip that is not null: Render skips sources without a clip, so
// such a slot would not free itself. A non-finite volume or pitch becomes 1.
SourceHandle AudioMixer::StartOneShot(std::shared_ptr<const AudioClip> clip, MixerGroup group, float volume, float pitch) {
    const SourceHandle handle = Allocate();
    Source* s = Find(handle);
    if (s == nullptr) return {};
    s->oneShot = true;
    s->clip = std::move(clip);
    s->group = group;
    s->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    s->pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 4.0f) : 1.0f;
    s->playing = true;
    return handle;
}

SourceHandle AudioMixer::PlayOneShot(std::shared_ptr<const AudioClip> clip, MixerGroup group, float volume, float pitch) {
    if (!clip) return {};
    std::lock_guard lock(mutex_);
    return StartOneShot(std::move(clip), group, volume, pitch);
}

SourceHandle AudioMixer::PlayOneShotAt(std::shared_ptr<const AudioClip> clip, Vec3 position, MixerGroup group, float volume) {
    if (!clip) return {};
    // Placed under the same lock it starts under, so the device never mixes it unplaced.
    std::lock_guard lock(mutex_);
    const SourceHandle handle = StartOneShot(std::move(clip), group, volume, 1.0f);
    if (Source* s = Find(handle)) {
        s->position = position;
        s->spatialBlend = 1.0f;
    }
    return handle;
}

int AudioMixer::SourceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(sources_.begin(), sources_.end(), [](const Source& s) { return s.alive; }));
}

int AudioMixer::PlayingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(sources_.begin(), sources_.end(), [](const Source& s) { return s.alive && s.playing && !s.paused; }));
}

float AudioMixer::GroupGain(MixerGroup group) const {
    float gain = DecibelsToGain(groupDb_[GroupIndex(MixerGroup::Master)]);
    // A source in Master itself must not have the master gain applied twice.
    if (group != MixerGroup::Master) gain *= DecibelsToGain(groupDb_[GroupIndex(group)]);
    return gain;
}

void AudioMixer::SpatialGains(const Source& source, float& left, float& right) const {
    left = right = 1.0f;
    // A fully flat source ignores position and distance.
    if (source.spatialBlend <= 0.0f) return;
    const Vec3 offset = source.position - listenerPosition_;
    const float distance = offset.Length();
    float attenuation = 1.0f;
    if (distance > source.minDistance) {
        if (source.rolloff == Rolloff::Logarithmic) {
            // With distances 1 to 10, a source at 4 gets 0.25. Past the maximum the gain stays at
            // 0.1 and does not fall to zero.
            attenuation = source.minDistance / std::min(distance, source.maxDistance);
        } else {
            const float span = source.maxDistance - source.minDistance;
            // Falls from 1 to 0 across the span: with distances 1 to 11, a source at 6 gets 0.5. A
            // zero span goes straight to silence past the minimum.
            attenuation = span > 0.0f ? std::clamp(1.0f - (distance - source.minDistance) / span, 0.0f, 1.0f) : 0.0f;
        }
    }
    const Vec3 listenerRight = listenerRotation_ * Vec3{1.0f, 0.0f, 0.0f};
    // The cosine between the source's direction and the listener's right: -1 is fully left, 1
    // fully right. A source at the listener has no direction, so it stays centred and the division
    // is avoided.
    const float pan = distance > 1e-4f ? std::clamp(Dot(offset / distance, listenerRight), -1.0f, 1.0f) : 0.0f;
    // Panning lowers the far ear and does not raise the near one: a pan of 0.5 gives 0.5 left and
    // 1 right before attenuation.
    const float left3d = attenuation * std::min(1.0f, 1.0f - pan);
    const float right3d = attenuation * std::min(1.0f, 1.0f + pan);
    // Blends from the flat gain of 1 towards the 3D gain: 0.4 at a blend of 0.5 gives 0.7.
    left = 1.0f + (left3d - 1.0f) * source.spatialBlend;
    right = 1.0f + (right3d - 1.0f) * source.spatialBlend;
}

void AudioMixer::MixSource(Source& source, std::uint32_t index, float* out, int frames) {
    const AudioClip& clip = *source.clip;
    const std::size_t length = clip.FrameCount();
    // Clip frames to advance per output frame, covering pitch and resampling together: a 24000 Hz
    // clip at pitch 1 in a 48000 Hz mixer steps by 0.5.
    const double step = static_cast<double>(source.pitch) * clip.SampleRate() / sampleRate_;
    // An empty clip ends even when looping, as it has no frame to read or wrap to.
    if (length == 0) {
        source.playing = false;
    } else if (step > 0.0) {
        float left = 1.0f;
        float right = 1.0f;
        SpatialGains(source, left, right);
        // Worked out once per call, so a volume or position change is heard from the next Render.
        // A muted source still advances its cursor and so keeps its place in time.
        const float gain = source.mute ? 0.0f : source.volume * GroupGain(source.group) * listenerVolume_;
        left *= gain;
        right *= gain;
        const auto lengthD = static_cast<double>(length);
        const float* data = clip.Samples().data();
        const bool stereo = clip.Channels() == 2;
        for (int f = 0; f < frames; ++f) {
            if (source.cursor >= lengthD) {
                if (!source.loop) {
                    source.playing = false;
                    break;
                }
                // Keeps the overshoot so that the loop stays in time: cursor 100.5 in a 100-frame
                // clip goes on at 0.5. A step longer than the whole clip is handled too.
                source.cursor = std::fmod(source.cursor, lengthD);
            }
            const auto i = static_cast<std::size_t>(source.cursor);
            const auto frac = static_cast<float>(source.cursor - static_cast<double>(i));
            // The next frame wraps to the start in a loop. Otherwise the last frame is its own
            // neighbour, so nothing is read past the end.
            const std::size_t next = i + 1 < length ? i + 1 : (source.loop ? 0 : i);
            if (stereo) {
                const float l0 = data[2 * i];
                const float r0 = data[2 * i + 1];
                // Added to what earlier sources left in the buffer. Values between two frames are
                // interpolated linearly: 0.2 and 0.6 at a fraction of 0.25 give 0.3.
                out[2 * f] += (l0 + (data[2 * next] - l0) * frac) * left;
                out[2 * f + 1] += (r0 + (data[2 * next + 1] - r0) * frac) * right;
            } else {
                const float s0 = data[i];
                const float sample = s0 + (data[next] - s0) * frac;
                out[2 * f] += sample * left;
                out[2 * f + 1] += sample * right;
            }
            source.cursor += step;
        }
        // Catches a clip that ran out exactly at the end of the buffer, which would otherwise
        // count as playing until the next Render.
        if (!source.loop && source.cursor >= lengthD) source.playing = false;
    }
    if (!source.playing && source.oneShot) {
        // The clip stays referenced until the slot is reused on the game thread.
        Release(index);
    }
}

void AudioMixer::Render(float* out, int frames) {
    if (out == nullptr || frames <= 0) return;
    // Silence is written before the pause check, so a paused mixer still fills the buffer, and the
    // sources can add onto zeros.
    std::fill(out, out + static_cast<std::size_t>(frames) * kChannels, 0.0f);
    std::lock_guard lock(mutex_);
    // No cursor moves while the mixer is paused, so the sounds resume where they were.
    if (paused_) return;
    for (std::uint32_t i = 0; i < sources_.size(); ++i) {
        Source& s = sources_[i];
        if (!s.alive || !s.playing || s.paused || !s.clip) continue;
        MixSource(s, i, out, frames);
    }
    // The sum can exceed full scale: two samples of 0.8 make 1.6, which is cut to 1.
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine::audio
