/*
 * Fills the match's container with what the human player needs; objects are made later, when they
 * are resolved. PlayerEntryPoint pulls in the two controllers, the creating one pulls in the
 * PlayerFactory, and that pulls in the car source, input and abilities.
 */
#include "gameplay/player/PlayerInstaller.h"

#include "core/config/GameConfig.h"
#include "gameplay/abilities/AbilitiesInstaller.h"
#include "gameplay/input/PlayerInputInstaller.h"
#include "gameplay/player/CarPlayerFactory.h"
#include "gameplay/player/CarSelectionCarSource.h"
#include "gameplay/player/FirstFreeCarSource.h"
#include "gameplay/player/PlayerEntryPoint.h"

namespace gameplay::player {

using engine::di::Lifetime;
using engine::di::Resolver;

void PlayerInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseInstaller::Inject(builder);
    // The garage's equipped slot; a run without the car slots (tools) takes the first free car.
    builder.Register<IPlayerCarSource>(Lifetime::Scoped, [](Resolver& r) -> std::shared_ptr<IPlayerCarSource> {
        if (auto selection = r.TryResolve<cars::CarSelectionModel>()) {
            // A slot without a car also falls through to the free car, since CarPlayerFactory
            // would throw on it. The choice is made once per scope, when the source is first
            // resolved.
            if (selection->EquippedCarSlot() != nullptr && selection->EquippedCarSlot()->AssignedCar()) {
                return std::make_shared<CarSelectionCarSource>(std::move(selection));
            }
        }
        return std::make_shared<FirstFreeCarSource>(r.Resolve<core::config::GameConfig>()->CarSelectionConfig);
    });
    input::PlayerInputInstaller::RegisterPlayerInputModel(builder);
    abilities::AbilitiesInstaller::InstallPlayerAbilities(builder, *services_, Scene());
    // Captures this for Scene(), so the installer must still exist when the factory is resolved.
    // The two TryResolve results may be null: the factory then uses the base input controller or
    // builds a car without abilities.
    builder.Register<CarPlayerFactory>(Lifetime::Scoped, [services = services_, this](Resolver& r) {
        return std::make_shared<CarPlayerFactory>(
            r.Resolve<match::BaseGameModeConfig>(), r.Resolve<IPlayerCarSource>(), r.Resolve<match::ISpawnZone>(),
            r.Resolve<core::gameplayevents::QuestEventBus>(), r.Resolve<engine::Clock>(), *services, Scene(),
            r.Resolve<input::InputProviderModel>(), r.TryResolve<input::InputControllerFactory>(),
            r.TryResolve<abilities::PlayerAbilitiesFactory>());
    }).As<PlayerFactory>();
    // One instance under both types: the player is set through PlayerModel and heard of through
    // BasePlayerModel. With two instances PlayerController would wait for good.
    builder.Register<core::participants::PlayerModel>(Lifetime::Scoped).As<core::participants::BasePlayerModel>();
    builder.Register<PlayerCreateController, core::participants::PlayerModel, PlayerFactory,
                     core::participants::PlayersModel>(Lifetime::Scoped);
    builder.Register<PlayerController, core::participants::BasePlayerModel>(Lifetime::Scoped);
    builder.RegisterEntryPoint<PlayerEntryPoint, PlayerCreateController, PlayerController>();
}

}  // namespace gameplay::player
