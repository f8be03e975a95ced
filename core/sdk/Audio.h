#pragma once

#include "engine/events/Event.h"

namespace core::sdk {

// The platform's global audio-listener pause flag; the mixer follows PauseChanged.
class Audio {
public:
    bool Pause() const { return pause_; }
    void SetPause(bool pause) {
        if (pause == pause_) return;
        pause_ = pause;
        PauseChanged(pause_);
    }

    engine::Event<bool> PauseChanged;

private:
    bool pause_ = false;
};

}  // namespace core::sdk
