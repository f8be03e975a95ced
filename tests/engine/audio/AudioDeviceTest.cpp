/*
 * Opens AudioDevice on a driver that does not exist and on SDL's dummy driver, and checks that the
 * mixer is usable either way. DriverOverride must be constructed before the device, since SDL
 * picks its driver from the environment; declared first, it is also destroyed last.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipSynth.h"

namespace engine::audio {
namespace {

// Restores the audio driver variable the suite runs with.
class DriverOverride {
public:
    explicit DriverOverride(const char* driver) {
        // An empty variable is stored like a missing one, so the destructor unsets it in both
        // cases.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverOverride() {
        if (old_.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

private:
    std::string old_;
};

TEST(AudioDevice, WithoutADeviceTheMixerStillWorks) {
    DriverOverride driver("no_such_driver");
    AudioMixer mixer;
    AudioDevice device(mixer);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(device.Error().empty());
    const SourceHandle shot = mixer.PlayOneShot(ClipSynth::Click(mixer.SampleRate()));
    EXPECT_TRUE(mixer.IsAlive(shot));
    float out[2 * 1024];
    mixer.Render(out, 1024);
    // The click must fit in the 1024 frames just rendered, because a one-shot is released when it
    // ends.
    EXPECT_FALSE(mixer.IsAlive(shot));
}

TEST(AudioDevice, OpensOnTheDummyDriverAndClosesCleanly) {
    DriverOverride driver("dummy");
    AudioMixer mixer;
    {
        AudioDevice device(mixer);
        EXPECT_TRUE(device.IsOpen()) << device.Error();
        mixer.SetPaused(true);  // the device thread may render meanwhile; it must be safe
        mixer.SetPaused(false);
    }
    // Opens a second device on the same mixer, which works only if the first one let go of it.
    AudioDevice again(mixer);
    EXPECT_TRUE(again.IsOpen()) << again.Error();
}

}  // namespace
}  // namespace engine::audio
