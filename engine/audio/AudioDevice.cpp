/*
 * Opens an SDL audio device, which starts out paused, and lets it run once it is set up. From then
 * on SDL's audio thread calls Callback, which passes the buffer to the mixer's Render. A failure
 * at either step leaves device_ at 0 and the reason in error_.
 */
#include "engine/audio/AudioDevice.h"

#include <spdlog/spdlog.h>

#include "engine/audio/AudioMixer.h"

namespace engine::audio {

AudioDevice::AudioDevice(AudioMixer& mixer) : mixer_(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        spdlog::warn("audio: no audio driver ({}); the game runs silently", error_);
        return;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = mixer.SampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioMixer::kChannels;
    wanted.samples = 1024;  // about 21 ms at 48 kHz
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = this;
    // No allowed changes: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        spdlog::warn("audio: no audio device opened ({}); the game runs silently", error_);
        return;
    }
    spdlog::info("audio: device open on driver {} at {} Hz", SDL_GetCurrentAudioDriver(), mixer.SampleRate());
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    // Closing comes first: it ends the callbacks into this object before the subsystem is shut
    // down.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void* userdata, Uint8* stream, int length) {
    auto* self = static_cast<AudioDevice*>(userdata);
    // SDL gives the length in bytes; with two channels, 8192 bytes are 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    self->mixer_.Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine::audio
