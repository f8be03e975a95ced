/*
 * Sets up the services of one match mode from its configuration files. ReadFields takes the config
 * names, LoadConfig reads the files, and Inject then registers rewards, resurrection, analytics,
 * the config itself and spawn points. Some registrations depend on the concrete type of the loaded
 * desktop config, so loading has to come first. Whether the desktop or mobile config is handed out
 * is settled later, when the container resolves it.
 */
#include "gameplay/match/BaseGameModeInstaller.h"

#include <typeinfo>

#include <nlohmann/json.hpp>

#include "core/sdk/Device.h"
#include "engine/world/PhysicsScene.h"
#include "gameplay/match/BaseResurrectionController.h"
#include "gameplay/match/CatalogueMatchAnalytics.h"
#include "gameplay/match/CircleSpawnPointsProvider.h"
#include "gameplay/match/GameModeConfigLoader.h"
#include "gameplay/match/GameModeUpdateController.h"
#include "gameplay/match/GameplayTimeAnalyticSender.h"
#include "gameplay/match/MatchResultAnalyticSender.h"
#include "gameplay/match/PlacementRatingMatchRewardController.h"
#include "gameplay/match/PresetSpawnPointsProvider.h"
#include "gameplay/match/StartGameController.h"
#include "gameplay/match/TimeBasedMatchRewardController.h"
#include "gameplay/match/TimeRatingMatchRewardController.h"

namespace gameplay::match {

using engine::di::Lifetime;
using engine::di::Resolver;

void BaseGameModeInstaller::ReadFields(const nlohmann::json& fields) {
    // Absent keys become empty strings; for the mobile name that means the scene has no mobile
    // variant.
    configId_ = fields.value("config", std::string());
    mobileConfigId_ = fields.value("mobileConfig", std::string());
}

void BaseGameModeInstaller::LoadConfig() {
    // Loading happens once, so repeated calls keep the same config objects that registrations may
    // already have captured.
    if (config_) return;
    engine::world::PhysicsScene* physics = services_->Physics();
    const GameModeConfigLoader::LayerLookup layers = [physics](std::string_view name) {
        // Without a physics scene every layer name maps to -1.
        return physics != nullptr ? physics->NameToLayer(name) : -1;
    };
    const std::filesystem::path root = services_->AssetsRoot() / "config" / "modes";
    // The name is used as the file stem: a config named "race" is read from config/modes/race.json
    // under the assets root.
    config_ = GameModeConfigLoader::LoadFile(root / (configId_ + ".json"), layers);
    if (!mobileConfigId_.empty()) {
        mobileConfig_ = GameModeConfigLoader::LoadFile(root / (mobileConfigId_ + ".json"), layers);
    }
}

void BaseGameModeInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseInstaller::Inject(builder);
    // Must precede the registrations below, which dereference config_ or branch on its type.
    LoadConfig();
    CommonInject(builder);
    RegisterResurrection(builder);
    RegisterAnalytics(builder);
    RegisterGameModeConfig(builder);
    RegisterRatingReward(builder);
    RegisterSpawnPointProviders(builder);
    builder.RegisterInstance(std::make_shared<ResurrectionConfig>(config_->ResurrectionConfig));
}

void BaseGameModeInstaller::CommonInject(engine::di::ContainerBuilder& builder) {
    // Tests for the interface rather than a concrete class, so a config type that implements it
    // gets the time-based controller. Both branches make the reward controller resolvable as
    // MatchRewardController, so users needn't know which one is active.
    if (std::dynamic_pointer_cast<core::modeservices::ITimeBasedRewardConfig>(config_)) {
        builder.Register<TimeBasedMatchRewardController>(Lifetime::Singleton, [](Resolver& r) {
            return std::make_shared<TimeBasedMatchRewardController>(
                r.Resolve<BaseGameModeConfig>(), r.Resolve<core::state::MatchResultModel>(),
                r.Resolve<core::participants::PlayersModel>(), r.Resolve<core::currency::CurrencyModel>(),
                r.Resolve<core::gameplayevents::QuestEventBus>(), r.Resolve<core::modeservices::ITimeBasedRewardConfig>(),
                r.Resolve<core::gametime::GameTimeModel>());
        }).As<MatchRewardController>();
    } else {
        builder.Register<MatchRewardController, BaseGameModeConfig, core::state::MatchResultModel,
                         core::participants::PlayersModel, core::currency::CurrencyModel,
                         core::gameplayevents::QuestEventBus>(Lifetime::Singleton);
    }
    // A factory is used because the hint panel is optional: TryResolve lets a scene go without
    // one, while the config and match state are required.
    builder.Register<StartGameController>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<StartGameController>(r.Resolve<BaseGameModeConfig>(), r.Resolve<core::state::MatchStateModel>(),
                                                     r.TryResolve<IHintPanel>());
    });
    // GameModeModel is the global scope's catalogue; a scene only sets its current mode.
    builder.Register<GameModeUpdateController, BaseGameModeConfig, GameModeModel, core::gameplayevents::QuestEventBus>(
        Lifetime::Singleton);
}

void BaseGameModeInstaller::RegisterResurrection(engine::di::ContainerBuilder& builder) {
    builder.Register<BaseResurrectionController, ResurrectionModel, core::participants::PlayersModel,
                     core::state::MatchStateModel>(Lifetime::Singleton);
}

void BaseGameModeInstaller::RegisterAnalytics(engine::di::ContainerBuilder& builder) {
    // The sender type is the one thing that varies; RegisterMatchAnalytics does the rest of the
    // wiring for whichever sender it is given.
    RegisterMatchAnalytics<MatchResultAnalyticSender>(builder);
}

template <typename ResultSender>
void BaseGameModeInstaller::RegisterMatchAnalytics(engine::di::ContainerBuilder& builder) {
    builder.Register<CatalogueMatchAnalytics>(Lifetime::Singleton).As<IMatchAnalytics>();
    builder.Register<GameplayTimeAnalyticSender>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<GameplayTimeAnalyticSender>(r.Resolve<BaseGameModeConfig>(),
                                                            r.Resolve<core::gametime::GameTimeModel>(),
                                                            r.Resolve<IMatchAnalytics>());
    }).AsImplementedInterfaces();
    builder.Register<ResultSender>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<ResultSender>(
            r.Resolve<core::state::MatchResultModel>(), r.Resolve<BaseGameModeConfig>(), r.Resolve<core::stats::GameStatsModel>(),
            r.Resolve<core::gametime::GameTimeModel>(), r.Resolve<core::participants::PlayersModel>(),
            r.Resolve<ResurrectionModel>(), r.Resolve<IMatchAnalytics>());
    }).AsImplementedInterfaces();
    // Singletons are created when first resolved, and these two work by themselves without another
    // service asking for them. Resolving them as soon as the container is built brings them to
    // life; without this they might never be constructed.
    builder.RegisterBuildCallback([](Resolver& r) {
        r.Resolve<GameplayTimeAnalyticSender>();
        r.Resolve<ResultSender>();
    });
}

// The template's body is in this source file, so other source files can link only against the
// instantiations listed here. A new sender type needs its own line.
template void BaseGameModeInstaller::RegisterMatchAnalytics<MatchResultAnalyticSender>(engine::di::ContainerBuilder&);
template void BaseGameModeInstaller::RegisterMatchAnalytics<MatchResultAnalyticSenderNoProgress>(
    engine::di::ContainerBuilder&);

void BaseGameModeInstaller::RegisterGameModeConfig(engine::di::ContainerBuilder& builder) {
    // The mobile variant only on a mobile device, and only when the scene names one.
    builder.Register<BaseGameModeConfig>(Lifetime::Singleton, [desktop = config_, mobile = mobileConfig_](Resolver& r) {
        std::shared_ptr<core::sdk::Device> device = r.TryResolve<core::sdk::Device>();
        // Decided at resolve time because the device comes from the container. With no device
        // registered, or no mobile config loaded, the desktop config is used.
        return mobile && device && device->IsMobile() ? mobile : desktop;
    }).As<core::state::IMatchModeInfo>().As<IBotCountProvider>();
    // The test looks at the desktop config while the factory casts whichever config was chosen, so
    // a mobile variant of a time-based mode must be time-based too, or the cast yields null.
    if (std::dynamic_pointer_cast<core::modeservices::ITimeBasedRewardConfig>(config_)) {
        builder.Register<core::modeservices::ITimeBasedRewardConfig>(Lifetime::Singleton, [](Resolver& r) {
            return std::dynamic_pointer_cast<core::modeservices::ITimeBasedRewardConfig>(r.Resolve<BaseGameModeConfig>());
        });
    }
}

void BaseGameModeInstaller::RegisterRatingReward(engine::di::ContainerBuilder& builder) {
    const std::shared_ptr<RatingRewardConfig>& rating = config_->RatingRewardConfig;
    // typeid on the dereferenced pointer compares the exact runtime type, so a class derived from
    // PlacementRatingRewardConfig would not match and would go on to the time-based path. The
    // match also makes the static cast below valid.
    if (rating && typeid(*rating) == typeid(PlacementRatingRewardConfig)) {
        auto placement = std::static_pointer_cast<PlacementRatingRewardConfig>(rating);
        builder.RegisterInstance(placement);
        builder.Register<PlacementRatingMatchRewardController, PlacementRatingRewardConfig, core::state::MatchResultModel,
                         core::progressionservices::RatingModel, core::participants::PlayersModel>(Lifetime::Singleton)
            .As<MatchRatingRewardController>();
        // Leaving here keeps the time-based controller from being registered under the same base
        // type.
        return;
    }
    auto time = std::dynamic_pointer_cast<TimeRatingRewardConfig>(rating);
    // A missing rating config, or one of another kind, falls back to default time rating values,
    // so MatchRatingRewardController can be resolved in every mode.
    if (!time) time = std::make_shared<TimeRatingRewardConfig>();
    builder.RegisterInstance(time);
    builder.Register<TimeRatingMatchRewardController, TimeRatingRewardConfig, core::state::MatchResultModel,
                     core::progressionservices::RatingModel, core::gametime::GameTimeModel>(Lifetime::Singleton)
        .As<MatchRatingRewardController>();
}

void BaseGameModeInstaller::RegisterSpawnPointProviders(engine::di::ContainerBuilder& builder) {
    const std::shared_ptr<BaseSpawningModeConfig>& spawning = config_->SpawningModeConfig;
    // A mode without spawning data registers no spawn zone, and neither does a spawning type that
    // matches neither branch below. Code that needs ISpawnZone can't assume it is present in such
    // modes.
    if (!spawning) return;
    if (typeid(*spawning) == typeid(CircleSpawningConfig)) {
        builder.Register<CircleSpawnPointsProvider>(Lifetime::Singleton, [](Resolver& r) {
            auto config = r.Resolve<BaseGameModeConfig>();
            std::shared_ptr<SpawnPointRootView> root = r.TryResolve<SpawnPointRootView>();
            // The static cast isn't checked at run time. The branch was chosen from the desktop
            // config, but the config resolved here may be the mobile one, so both files must use
            // circle spawning.
            return std::make_shared<CircleSpawnPointsProvider>(
                *config, static_cast<const CircleSpawningConfig&>(*config->SpawningModeConfig),
                *r.Resolve<IBotCountProvider>(), r.Resolve<core::utilities::RandomSource>(), root.get());
        }).As<ISpawnZone>().As<ISpawnZoneProvider>();
    } else if (typeid(*spawning) == typeid(PresetPointsSpawningModeConfig)) {
        // The bot count comes through IBotCountProvider, which is registered as the same chosen
        // config, so the points are built for the mode variant in play.
        builder.Register<PresetSpawnPointsProvider>(Lifetime::Singleton, [](Resolver& r) {
            std::shared_ptr<SpawnPointRootView> root = r.TryResolve<SpawnPointRootView>();
            return std::make_shared<PresetSpawnPointsProvider>(*r.Resolve<BaseGameModeConfig>(), *r.Resolve<IBotCountProvider>(),
                                                               r.Resolve<core::utilities::RandomSource>(),
                                                               PresetSpawnPointsProvider::ReadRoot(root.get()));
        }).As<ISpawnZone>().As<ISpawnZoneProvider>();
    }
}

}  // namespace gameplay::match
