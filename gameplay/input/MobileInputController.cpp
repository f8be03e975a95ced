/*
 * Feeds the model from the touch controls on top of the base reading. Construction sets the mouse
 * mode, connects the settings and touch events and applies the first scheme; Tick then copies
 * fingers, look and zoom into the model, while a settings change arrives through its event. The
 * connections in hooks_ call back into this object and its model, so Dispose has to clear them.
 * Without a view, finger tracking and accelerometer switching still run.
 */
#include "gameplay/input/MobileInputController.h"

#include "engine/input/InputSystem.h"

namespace gameplay::input {

using core::settings::MobileControlsMode;
using engine::input::InputAction;

MobileInputController::MobileInputController(std::shared_ptr<InputProviderModel> inputModel,
                                             std::unique_ptr<GameControls> controls,
                                             std::shared_ptr<core::config::ControlsConfig> controlsConfig,
                                             std::shared_ptr<IInputHudView> hud, bool showsJumpButton,
                                             std::shared_ptr<core::settings::SettingsModel> settings,
                                             engine::input::InputSystem& input, bool mouseActsAsFinger)
    : BasePlayerInputController(std::move(inputModel), std::move(controls)),
      controlsConfig_(std::move(controlsConfig)),
      hud_(std::move(hud)),
      settings_(std::move(settings)),
      input_(input),
      showsJumpButton_(showsJumpButton),
      mouseWasFinger_(input.MouseActsAsFinger()),
      restoreMouse_(mouseActsAsFinger) {
    // The initializer list has already saved the previous mode in mouseWasFinger_; reading it
    // after this call would lose the value Dispose puts back.
    if (mouseActsAsFinger) input_.SetMouseActsAsFinger(true);
    if (settings_) {
        hooks_ += settings_->MobileControlsChanged.Connect([this](MobileControlsMode mode) { UpdateControlScheme(mode); });
    }
    GameControls::PlayerActions& actions = Input().Player();
    // The first frame of a touch has no delta.
    InputProviderModel* model = &InputModel();
    // The handlers below hold the model and the actions as raw pointers, so their connections must
    // not outlive either.
    InputAction* primary = actions.PrimaryFingerPosition;
    InputAction* secondary = actions.SecondaryFingerPosition;
    hooks_ += actions.PrimaryTouchContact->Started().Connect([model, primary](const InputAction&) {
        model->PrimaryTouchPosition = model->PrimaryTouchPreviousPosition = primary->ReadVector2();
    });
    hooks_ += actions.SecondaryTouchContact->Started().Connect([model, secondary](const InputAction&) {
        model->SecondaryTouchPosition = model->SecondaryTouchPreviousPosition = secondary->ReadVector2();
    });
    if (IMobileInputView* view = View()) {
        view->Show();
        view->SetZoomSliderRange(controlsConfig_->MinZoom, controlsConfig_->MaxZoom);
        // Tick copies the slider's value into the zoom input each frame, so zoom here carries a
        // slider position, not a wheel step as with the keyboard.
        view->SetZoomSliderValue(1.0f);
    }
    InputModel().IsMobileInput = true;
    // The settings event reports later changes, so the scheme in force now is applied by hand.
    // Without settings it is Buttons.
    UpdateControlScheme(settings_ ? settings_->MobileControls() : MobileControlsMode::Buttons);
}

MobileInputController::~MobileInputController() { MobileInputController::Dispose(); }

void MobileInputController::Tick() {
    BasePlayerInputController::Tick();
    if (IsDisposed()) return;
    UpdateFingers();
    InputProviderModel& model = InputModel();
    if (IMobileInputView* view = View()) {
        model.SetLookDelta(view->LookDelta());
        model.IsLookTouchInProgress = view->IsLookTouchInProgress();
        model.SetZoomInput(view->ZoomSliderValue());
        if (scheme_ == MobileControlsMode::Tilt) view->TickTilt();
    }
    // Comes after the base tick and the view's work, so it overrides a relative mode set earlier
    // in the tick.
    input_.GetMouse().SetRelativeMode(false);
}

// Shifts the last position into the previous one before reading the new one: a finger going from
// (100, 200) to (110, 195) gives a delta of (10, -5). When the contact ends only the delta is
// cleared and the positions stay. The Started handlers reset both positions, since otherwise a new
// touch would report the jump from where the last one ended.
void MobileInputController::UpdateFingers() {
    GameControls::PlayerActions& actions = Input().Player();
    InputProviderModel& model = InputModel();
    if (actions.PrimaryTouchContact->IsInProgress()) {
        model.PrimaryTouchPreviousPosition = model.PrimaryTouchPosition;
        model.PrimaryTouchPosition = actions.PrimaryFingerPosition->ReadVector2();
        model.PrimaryTouchDelta = model.PrimaryTouchPosition - model.PrimaryTouchPreviousPosition;
    } else {
        model.PrimaryTouchDelta = {};
    }
    if (actions.SecondaryTouchContact->IsInProgress()) {
        model.SecondaryTouchPreviousPosition = model.SecondaryTouchPosition;
        model.SecondaryTouchPosition = actions.SecondaryFingerPosition->ReadVector2();
        model.SecondaryTouchDelta = model.SecondaryTouchPosition - model.SecondaryTouchPreviousPosition;
    } else {
        model.SecondaryTouchDelta = {};
    }
}

// Stores the mode even when there is no view, because Tick and ControlScheme read it.
void MobileInputController::UpdateControlScheme(MobileControlsMode mode) {
    scheme_ = mode;
    if (IMobileInputView* view = View()) {
        view->SelectControlScheme(mode);
        view->SetJumpButtonVisible(showsJumpButton_);
    }
    engine::input::Accelerometer& accelerometer = input_.GetAccelerometer();
    // Each scheme change sets the sensor, so leaving Tilt switches it off again.
    if (accelerometer.IsAvailable()) accelerometer.SetEnabled(mode == MobileControlsMode::Tilt);
}

void MobileInputController::Dispose() {
    // Read before the base dispose changes the state. The destructor calls Dispose again, and a
    // second run must not overwrite a mouse mode that someone else has set since.
    const bool wasLive = !IsDisposed();
    BasePlayerInputController::Dispose();
    hooks_.Clear();
    if (wasLive && restoreMouse_) input_.SetMouseActsAsFinger(mouseWasFinger_);
}

}  // namespace gameplay::input
