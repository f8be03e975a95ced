#pragma once

#include <SDL.h>

#include <string>

namespace engine::audio {

class AudioMixer;

// The SDL output device, pulling from the mixer on SDL's audio thread. When no device
// opens (no sound card, a headless machine) it logs once and the game runs silently: the
// mixer keeps working, nothing is heard. The mixer must outlive the device.
class AudioDevice {
public:
    explicit AudioDevice(AudioMixer& mixer);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    bool IsOpen() const { return device_ != 0; }
    // Why the device did not open; empty when it did.
    const std::string& Error() const { return error_; }

private:
    static void Callback(void* userdata, Uint8* stream, int length);

    AudioMixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystemStarted_ = false;
    std::string error_;
};

}  // namespace engine::audio
