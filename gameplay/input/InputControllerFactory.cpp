/*
 * Decides which controller drives the player's model. UsesMobileControls looks at the config
 * override first and the device second; Create asks it on each call, builds a fresh GameControls
 * and hands it over with the model. The HUD, settings and device may be null and are tested here
 * or passed on as they are.
 */
#include "gameplay/input/InputControllerFactory.h"

#include "engine/input/InputSystem.h"
#include "gameplay/input/GameControls.h"
#include "gameplay/input/KeyboardInputController.h"
#include "gameplay/input/MobileInputController.h"

namespace gameplay::input {

using core::config::EditorControlsMode;

InputControllerFactory::InputControllerFactory(
    std::shared_ptr<const engine::input::InputActionAssetDefinition> controls,
    std::shared_ptr<engine::input::InputSystem> input, std::shared_ptr<core::sdk::Device> device,
    std::shared_ptr<core::config::ControlsConfig> controlsConfig, std::shared_ptr<core::settings::SettingsModel> settings,
    std::shared_ptr<IInputHudView> hud, std::shared_ptr<IJumpButtonRule> jumpRule)
    : controls_(std::move(controls)),
      input_(std::move(input)),
      device_(std::move(device)),
      controlsConfig_(std::move(controlsConfig)),
      settings_(std::move(settings)),
      hud_(std::move(hud)),
      jumpRule_(std::move(jumpRule)) {}

// Keyboard and Mobile settle it at once; UseDevicePlatform, which also stands in for a null
// config, falls through to the device. With no device the answer is false, so the keyboard
// controller is made.
bool InputControllerFactory::UsesMobileControls() const {
    switch (controlsConfig_ ? controlsConfig_->EditorControls : EditorControlsMode::UseDevicePlatform) {
        case EditorControlsMode::Keyboard: return false;
        case EditorControlsMode::Mobile: return true;
        case EditorControlsMode::UseDevicePlatform: break;
    }
    return device_ && device_->IsMobile();
}

std::unique_ptr<BaseInputController> InputControllerFactory::Create(std::shared_ptr<InputProviderModel> inputModel) const {
    auto controls = std::make_unique<GameControls>(*controls_, *input_);
    if (!UsesMobileControls()) {
        return std::make_unique<KeyboardInputController>(std::move(inputModel), std::move(controls), hud_);
    }
    const bool showsJump = jumpRule_ && jumpRule_->ShowsJumpButton();
    // The controller keeps the input system by reference, so the system has to outlive it.
    return std::make_unique<MobileInputController>(std::move(inputModel), std::move(controls), controlsConfig_, hud_,
                                                   showsJump, settings_, *input_, /*mouseActsAsFinger=*/true);
}

}  // namespace gameplay::input
