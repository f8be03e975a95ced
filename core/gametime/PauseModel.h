#pragma once

#include "engine/events/Event.h"

namespace core::gametime {

// Whether the match is paused; global, so the scene switch clears it before leaving a scene.
class PauseModel {
public:
    engine::Event<bool> PauseSwitch;

    bool Paused() const { return paused_; }
    // Raises PauseSwitch only on a change.
    void SetPaused(bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        PauseSwitch(paused_);
    }

private:
    bool paused_ = false;
};

}  // namespace core::gametime
