/*
 * Combines the facade's pause flag, the background flag and the stored volume into one mixer
 * state; the setters and the facade's event all end in Apply, which works it out afresh.
 */
#include "core/gametime/WebAudio.h"

namespace core::gametime {

WebAudio::WebAudio(std::shared_ptr<sdk::Audio> audio, std::shared_ptr<engine::audio::AudioMixer> mixer)
    : audio_(std::move(audio)), mixer_(std::move(mixer)) {
    pauseChanged_ = audio_->PauseChanged.Connect([this](bool) { Apply(); });
    Apply();
}

void WebAudio::SetVolume(float volume) {
    volume_ = volume;
    Apply();
}

void WebAudio::SetPause(bool pause) {
    // An unchanged flag raises nothing on the facade, so apply here too.
    audio_->SetPause(pause);
    Apply();
}

void WebAudio::SetInBackground(bool inBackground) {
    inBackground_ = inBackground;
    Apply();
}

void WebAudio::Apply() {
    if (!mixer_) return;
    const bool silent = audio_->Pause() || inBackground_;
    mixer_->SetPaused(silent);
    // volume_ survives silence: at 0.5, the background gives 0 and the return gives 0.5.
    mixer_->SetListenerVolume(silent ? 0.0f : volume_);
}

}  // namespace core::gametime
