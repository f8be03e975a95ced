#pragma once

#include <memory>

#include "core/config/ControlsConfig.h"
#include "core/settings/MobileControlsMode.h"
#include "core/settings/SettingsModel.h"
#include "engine/events/Connection.h"
#include "gameplay/input/BasePlayerInputController.h"
#include "gameplay/input/IMobileInputView.h"

namespace engine::input {
class Accelerometer;
class InputSystem;
}

namespace gameplay::input {

// The touch schemes: the HUD's on-screen controls write gamepad controls that the "Player"
// map reads like a pad; the look area, the zoom slider and two tracked fingers go into the
// model directly. On a desktop the mouse acts as the first finger while it lives.
class MobileInputController : public BasePlayerInputController {
public:
    // `hud` may be null (no touch controls in the scene); `input` is the system the wrapper
    // reads (its accelerometer follows the Tilt scheme, its mouse acts as a finger).
    MobileInputController(std::shared_ptr<InputProviderModel> inputModel, std::unique_ptr<GameControls> controls,
                          std::shared_ptr<core::config::ControlsConfig> controlsConfig,
                          std::shared_ptr<IInputHudView> hud, bool showsJumpButton,
                          std::shared_ptr<core::settings::SettingsModel> settings, engine::input::InputSystem& input,
                          bool mouseActsAsFinger);
    ~MobileInputController() override;

    // The base tick, the two fingers, look, zoom, the tilt steering while it is chosen; the
    // cursor stays visible and free.
    void Tick() override;
    // The base dispose, then the settings and touch hooks; gives the mouse back.
    void Dispose() override;

    // Shows the scheme, sets the jump button and switches the accelerometer for Tilt.
    void UpdateControlScheme(core::settings::MobileControlsMode mode);
    core::settings::MobileControlsMode ControlScheme() const { return scheme_; }

private:
    void UpdateFingers();
    IMobileInputView* View() const { return hud_ ? hud_->MobileInput() : nullptr; }

    std::shared_ptr<core::config::ControlsConfig> controlsConfig_;
    std::shared_ptr<IInputHudView> hud_;
    std::shared_ptr<core::settings::SettingsModel> settings_;
    engine::input::InputSystem& input_;
    bool showsJumpButton_;
    bool mouseWasFinger_;
    bool restoreMouse_;
    core::settings::MobileControlsMode scheme_ = core::settings::MobileControlsMode::Buttons;
    engine::ConnectionList hooks_;
};

}  // namespace gameplay::input
