#pragma once

#include <memory>

#include "core/sdk/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/events/Connection.h"

namespace core::gametime {

// The global audio switch: ads and scene switches pause all sound, and so does the app
// going to the background. Pause is the platform facade's audio pause flag, so whoever sets
// that flag is heard here too. After every change: paused or in the background -> the
// listener is paused at volume 0; otherwise it plays at Volume. One instance per run.
class WebAudio {
public:
    // `mixer` may be null (no audio device): the flags are still kept.
    WebAudio(std::shared_ptr<sdk::Audio> audio, std::shared_ptr<engine::audio::AudioMixer> mixer);

    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool Pause() const { return audio_->Pause(); }
    void SetPause(bool pause);
    bool InBackground() const { return inBackground_; }
    void SetInBackground(bool inBackground);

private:
    void Apply();

    std::shared_ptr<sdk::Audio> audio_;
    std::shared_ptr<engine::audio::AudioMixer> mixer_;
    float volume_ = 1.0f;
    bool inBackground_ = false;
    engine::Connection pauseChanged_;
};

}  // namespace core::gametime
