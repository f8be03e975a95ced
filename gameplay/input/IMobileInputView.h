#pragma once

#include "core/settings/MobileControlsMode.h"
#include "engine/math/Vec2.h"

namespace gameplay::input {

// The touch controls of the match HUD as the mobile input controller drives them: the
// schemes, the jump button, the zoom slider, the look area and the tilt steering.
class IMobileInputView {
public:
    virtual ~IMobileInputView() = default;
    virtual void Show() = 0;
    // Shows the scheme of this mode and hides the others.
    virtual void SelectControlScheme(core::settings::MobileControlsMode mode) = 0;
    virtual void SetJumpButtonVisible(bool visible) = 0;
    virtual void SetZoomSliderRange(float min, float max) = 0;
    virtual void SetZoomSliderValue(float value) = 0;
    virtual float ZoomSliderValue() const = 0;
    // The look area's touch handler: this frame's drag and whether a finger is on it.
    virtual engine::Vec2 LookDelta() const = 0;
    virtual bool IsLookTouchInProgress() const = 0;
    // Runs the tilt steering once (the controller calls it while the Tilt scheme is chosen).
    virtual void TickTilt() = 0;
};

// The parts of the match interface the input controllers show. Either may be missing in a
// scene without a HUD; the controllers then fill the model all the same.
class IInputHudView {
public:
    virtual ~IInputHudView() = default;
    // The desktop HUD.
    virtual void ShowKeyboardHud() = 0;
    // Null when the HUD has no touch controls.
    virtual IMobileInputView* MobileInput() = 0;
};

// Whether the mode shows the touch jump button (the mode's configuration answers: only a
// plain car player configuration with jumping on does).
class IJumpButtonRule {
public:
    virtual ~IJumpButtonRule() = default;
    virtual bool ShowsJumpButton() const = 0;
};

}  // namespace gameplay::input
