/*
 * Tells the container how to build the player's input, split by scope. The global step supplies
 * the input system and the action definition that the match scene's factory later resolves, so it
 * has to be in place before that factory is built. The model is registered separately, which lets
 * a scene leave it to another installer.
 */
#include "gameplay/input/PlayerInputInstaller.h"

#include <memory>

#include "core/config/ControlsConfig.h"
#include "core/gametime/IPauseInput.h"
#include "core/sdk/Device.h"
#include "core/settings/SettingsModel.h"
#include "engine/input/InputSystem.h"
#include "gameplay/input/GameControls.h"
#include "gameplay/input/InputControllerFactory.h"
#include "gameplay/input/InputProviderModel.h"

namespace gameplay::input {

using engine::di::Lifetime;
using engine::di::Resolver;

void PlayerInputInstaller::InstallGlobal(engine::di::ContainerBuilder& builder, engine::input::InputSystem& input,
                                         std::filesystem::path controlsFile) {
    // No-op deleters: the engine host owns both and outlives every scope.
    builder.RegisterInstance(std::shared_ptr<engine::input::InputSystem>(&input, [](engine::input::InputSystem*) {}));
    builder.RegisterInstance(std::shared_ptr<engine::input::Mouse>(&input.GetMouse(), [](engine::input::Mouse*) {}));
    // The file is loaded inside the factory function, when the container runs it, not during this
    // call. The lambda owns its copy of the path, and the singleton lifetime lets controllers
    // share one definition.
    builder.Register<engine::input::InputActionAssetDefinition>(
        Lifetime::Singleton, [file = std::move(controlsFile)](Resolver&) {
            return std::make_shared<engine::input::InputActionAssetDefinition>(GameControls::LoadDefinition(file));
        });
}

void PlayerInputInstaller::InstallMatchScene(engine::di::ContainerBuilder& builder) {
    // Resolve marks what the factory cannot do without. TryResolve lets the rest be null: no
    // device means keyboard controls unless the config forces touch, and no jump rule means no
    // jump button.
    builder.Register<InputControllerFactory>(Lifetime::Scoped, [](Resolver& r) {
        return std::make_shared<InputControllerFactory>(
            r.Resolve<engine::input::InputActionAssetDefinition>(), r.Resolve<engine::input::InputSystem>(),
            r.TryResolve<core::sdk::Device>(), r.Resolve<core::config::ControlsConfig>(),
            r.TryResolve<core::settings::SettingsModel>(), r.TryResolve<IInputHudView>(), r.TryResolve<IJumpButtonRule>());
    });
}

void PlayerInputInstaller::RegisterPlayerInputModel(engine::di::ContainerBuilder& builder) {
    // One object per scope stands behind the interfaces, so what the controller writes is what the
    // car and the pause listener see.
    builder.Register<InputProviderModel>(Lifetime::Scoped).As<IInputProvider, core::gametime::IPauseInput>();
}

}  // namespace gameplay::input
