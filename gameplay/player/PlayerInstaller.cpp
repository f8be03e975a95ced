#include "gameplay/player/PlayerInstaller.h"

#include "core/config/GameConfig.h"
#include "gameplay/input/PlayerInputInstaller.h"
#include "gameplay/player/CarPlayerFactory.h"
#include "gameplay/player/FirstFreeCarSource.h"
#include "gameplay/player/PlayerEntryPoint.h"

namespace gameplay::player {

using engine::di::Lifetime;
using engine::di::Resolver;

void PlayerInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseInstaller::Inject(builder);
    builder.Register<IPlayerCarSource>(Lifetime::Scoped, [](Resolver& r) {
        std::shared_ptr<core::config::GameConfig> config = r.Resolve<core::config::GameConfig>();
        return std::make_shared<FirstFreeCarSource>(config->CarSelectionConfig);
    });
    input::PlayerInputInstaller::RegisterPlayerInputModel(builder);
    builder.Register<CarPlayerFactory>(Lifetime::Scoped, [services = services_, this](Resolver& r) {
        return std::make_shared<CarPlayerFactory>(
            r.Resolve<match::BaseGameModeConfig>(), r.Resolve<IPlayerCarSource>(), r.Resolve<match::ISpawnZone>(),
            r.Resolve<core::gameplayevents::QuestEventBus>(), r.Resolve<engine::Clock>(), *services, Scene(),
            r.Resolve<input::InputProviderModel>(), r.TryResolve<input::InputControllerFactory>());
    }).As<PlayerFactory>();
    builder.Register<core::participants::PlayerModel>(Lifetime::Scoped).As<core::participants::BasePlayerModel>();
    builder.Register<PlayerCreateController, core::participants::PlayerModel, PlayerFactory,
                     core::participants::PlayersModel>(Lifetime::Scoped);
    builder.Register<PlayerController, core::participants::BasePlayerModel>(Lifetime::Scoped);
    builder.RegisterEntryPoint<PlayerEntryPoint, PlayerCreateController, PlayerController>();
}

}  // namespace gameplay::player
