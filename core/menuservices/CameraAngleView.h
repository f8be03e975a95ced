#pragma once

#include "engine/events/Event.h"

namespace core::menuservices {

// Stand-in for a menu camera-angle marker until the menu camera lands: a screen asks it to
// activate when it shows, and the menu camera then moves there over the given seconds.
class CameraAngleView {
public:
    virtual ~CameraAngleView() = default;

    // Seconds of the camera move.
    engine::Event<float> ActivateRequested;

    virtual void Activate(float tweenDuration) { ActivateRequested(tweenDuration); }
};

}  // namespace core::menuservices
