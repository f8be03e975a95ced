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
#include "gameplay/match/BaseGameModeConfig.h"
#include "gameplay/match/CarPlayerConfig.h"

namespace gameplay::input {

using engine::di::Lifetime;
using engine::di::Resolver;

namespace {

// The touch jump button shows only for a plain car player with jumping on (CarPlayerConfig
// is final, so a cast is the exact-type test).
class ModeJumpButtonRule : public IJumpButtonRule {
public:
    explicit ModeJumpButtonRule(std::shared_ptr<match::BaseGameModeConfig> mode) : mode_(std::move(mode)) {}
    bool ShowsJumpButton() const override {
        const auto* car = mode_ ? dynamic_cast<const match::CarPlayerConfig*>(mode_->PlayerConfig.get()) : nullptr;
        return car && car->JumpConfig.EnableJump;
    }

private:
    std::shared_ptr<match::BaseGameModeConfig> mode_;
};

std::shared_ptr<IJumpButtonRule> JumpRule(Resolver& r) {
    if (std::shared_ptr<IJumpButtonRule> rule = r.TryResolve<IJumpButtonRule>()) return rule;
    return std::make_shared<ModeJumpButtonRule>(r.TryResolve<match::BaseGameModeConfig>());
}

}  // namespace

void PlayerInputInstaller::InstallGlobal(engine::di::ContainerBuilder& builder, engine::input::InputSystem& input,
                                         std::filesystem::path controlsFile) {
    // No-op deleters: the engine host owns both and outlives every scope.
    builder.RegisterInstance(std::shared_ptr<engine::input::InputSystem>(&input, [](engine::input::InputSystem*) {}));
    builder.RegisterInstance(std::shared_ptr<engine::input::Mouse>(&input.GetMouse(), [](engine::input::Mouse*) {}));
    builder.Register<engine::input::InputActionAssetDefinition>(
        Lifetime::Singleton, [file = std::move(controlsFile)](Resolver&) {
            return std::make_shared<engine::input::InputActionAssetDefinition>(GameControls::LoadDefinition(file));
        });
}

void PlayerInputInstaller::InstallMatchScene(engine::di::ContainerBuilder& builder) {
    builder.Register<InputControllerFactory>(Lifetime::Scoped, [](Resolver& r) {
        return std::make_shared<InputControllerFactory>(
            r.Resolve<engine::input::InputActionAssetDefinition>(), r.Resolve<engine::input::InputSystem>(),
            r.TryResolve<core::sdk::Device>(), r.Resolve<core::config::ControlsConfig>(),
            r.TryResolve<core::settings::SettingsModel>(), r.TryResolve<IInputHudView>(), JumpRule(r));
    });
}

void PlayerInputInstaller::RegisterPlayerInputModel(engine::di::ContainerBuilder& builder) {
    builder.Register<InputProviderModel>(Lifetime::Scoped).As<IInputProvider, core::gametime::IPauseInput>();
}

}  // namespace gameplay::input
