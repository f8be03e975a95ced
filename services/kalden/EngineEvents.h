#pragma once

#include "engine/events/Event.h"

namespace kalden {

// The engine's per-frame, pause and focus callbacks as the layer hears them. The game's host
// raises them (OnUpdate with the scaled frame time once per frame); they live for the run.
struct EngineEvents {
    static engine::Event<float>& OnUpdate();
    // True when the application goes to the background, false when it comes back.
    static engine::Event<bool>& OnPause();
    static engine::Event<bool>& OnFocus();
};

}  // namespace kalden
