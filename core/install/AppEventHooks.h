#pragma once

#include <memory>

#include "core/gametime/WebAudio.h"
#include "core/save/DataSaveController.h"
#include "engine/host/AppEvent.h"

namespace core::install {

// What the core does when the app as a whole changes: losing focus or being minimised
// flushes waiting saves and silences the game; regaining it brings the sound back; quitting
// flushes waiting saves. Connect OnAppEvent to the host's application events.
class AppEventHooks {
public:
    AppEventHooks(std::shared_ptr<save::DataSaveController> saves, std::shared_ptr<gametime::WebAudio> audio)
        : saves_(std::move(saves)), audio_(std::move(audio)) {}

    void OnAppEvent(engine::host::AppEvent event) {
        switch (event) {
            case engine::host::AppEvent::FocusLost:
            case engine::host::AppEvent::Minimized:
                if (saves_) saves_->OnFocusLost();
                if (audio_) audio_->SetInBackground(true);
                break;
            case engine::host::AppEvent::FocusGained:
            case engine::host::AppEvent::Restored:
                if (audio_) audio_->SetInBackground(false);
                break;
            case engine::host::AppEvent::Quitting:
                if (saves_) saves_->OnApplicationQuit();
                break;
        }
    }

private:
    std::shared_ptr<save::DataSaveController> saves_;
    std::shared_ptr<gametime::WebAudio> audio_;
};

}  // namespace core::install
