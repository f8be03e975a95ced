#pragma once

#include <memory>

#include "core/config/ControlsConfig.h"
#include "core/sdk/Device.h"
#include "core/settings/SettingsModel.h"
#include "engine/input/InputActionDefinition.h"
#include "gameplay/input/BaseInputController.h"
#include "gameplay/input/IMobileInputView.h"
#include "gameplay/input/InputProviderModel.h"

namespace engine::input {
class InputSystem;
}

namespace gameplay::input {

// Makes the player's input controller: the touch schemes on a mobile device, else keyboard,
// mouse and gamepad. `ControlsConfig.EditorControls` forces one of them for developers; the
// touch schemes then take the mouse as the first finger, since this build has no touch
// screen of its own.
class InputControllerFactory {
public:
    // `hud` and `jumpRule` may be null (a scene without a match interface; no jump button).
    InputControllerFactory(std::shared_ptr<const engine::input::InputActionAssetDefinition> controls,
                           std::shared_ptr<engine::input::InputSystem> input, std::shared_ptr<core::sdk::Device> device,
                           std::shared_ptr<core::config::ControlsConfig> controlsConfig,
                           std::shared_ptr<core::settings::SettingsModel> settings, std::shared_ptr<IInputHudView> hud,
                           std::shared_ptr<IJumpButtonRule> jumpRule);

    // A new controller over the model, with its own GameControls.
    std::unique_ptr<BaseInputController> Create(std::shared_ptr<InputProviderModel> inputModel) const;
    bool UsesMobileControls() const;

private:
    std::shared_ptr<const engine::input::InputActionAssetDefinition> controls_;
    std::shared_ptr<engine::input::InputSystem> input_;
    std::shared_ptr<core::sdk::Device> device_;
    std::shared_ptr<core::config::ControlsConfig> controlsConfig_;
    std::shared_ptr<core::settings::SettingsModel> settings_;
    std::shared_ptr<IInputHudView> hud_;
    std::shared_ptr<IJumpButtonRule> jumpRule_;
};

}  // namespace gameplay::input
