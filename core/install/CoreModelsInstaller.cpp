/*
 * Declares how the core's objects are built in the container: one set for the whole run, one for
 * each scene, and further sets for match and menu scenes. Scene registrations lean on the global
 * ones, as MatchStateModel does on GameStatsModel, so the global set has to be reachable from a
 * scene's scope. The entry points pull the objects into being: each asks for its controllers,
 * which in turn ask for their models. Resolve is used for what has to exist and TryResolve for
 * what may be absent; a null from the latter is passed on or replaced here.
 */
#include "core/install/CoreModelsInstaller.h"

#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>

#include "core/Data.h"
#include "core/SennetSDK.h"
#include "core/boot/LaunchInfo.h"
#include "core/config/GameConfig.h"
#include "core/currency/CurrencyModel.h"
#include "core/gameplayevents/QuestEventBus.h"
#include "core/gametime/CursorController.h"
#include "core/gametime/PauseController.h"
#include "core/gametime/WebAudio.h"
#include "core/install/GeneralEntryPoint.h"
#include "core/localization/LanguageUpdater.h"
#include "core/menuservices/CarStoreModel.h"
#include "core/menuservices/DisableAdsService.h"
#include "core/menuservices/DonateStoreModel.h"
#include "core/participants/PlayerCounterController.h"
#include "core/progressionservices/DailyRewardsModel.h"
#include "core/progressionservices/LootboxInventoryModel.h"
#include "core/progressionservices/QuestsConfig.h"
#include "core/progressionservices/RatingModel.h"
#include "core/rewards/RewardsController.h"
#include "core/save/DataSaveController.h"
#include "core/save/LoginDateController.h"
#include "core/stats/CoreLoopEndController.h"
#include "core/stats/CoreLoopSaveController.h"
#include "core/stats/GameStatsSaveController.h"
#include "core/stats/MatchResultStatUpdateController.h"
#include "core/utilities/RandomSource.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/Mouse.h"
#include "engine/scene/SceneManager.h"
#include "platform/IRemoteConfig.h"

namespace core::install {

using engine::di::Lifetime;
using engine::di::Resolver;

namespace {

// A remote multiplier; 1 when the key is unknown or its value is not a finite float.
float RemoteMultiplier(const std::shared_ptr<platform::IRemoteConfig>& remote, std::string_view key) {
    // A missing configuration service counts the same as an unknown key, so callers may pass the
    // result of TryResolve directly.
    if (!remote || !remote->HasKey(key)) return 1.0f;
    const double value = remote->GetDouble(key);
    // Checked as a double, before narrowing: 1e39 is finite as a double but above the float
    // maximum of about 3.4e38, and converting it would be undefined behaviour. Zero and negative
    // values in range pass through unchanged.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        spdlog::warn("remote value \"{}\" = {} is not a usable multiplier; using 1", key, value);
        return 1.0f;
    }
    return static_cast<float>(value);
}

}  // namespace

// The factories run on resolve, so a registration may depend on types registered further down or
// by the bootstrap.
void CoreModelsInstaller::InstallGlobal(engine::di::ContainerBuilder& builder) {
    builder.Register<utilities::RandomSource>(Lifetime::Singleton, [](Resolver&) {
        return std::make_shared<utilities::RandomSource>();
    });
    // The types after the first are the constructor's arguments, in its parameter order.
    builder.Register<localization::LanguageUpdater, sdk::Language>(Lifetime::Singleton);
    builder.Register<config::CurrencyConfigList>(Lifetime::Singleton, [](Resolver& r) {
        return r.Resolve<config::GameConfig>()->CurrencyConfigList;
    });
    builder.Register<config::ScenesConfig>(Lifetime::Singleton, [](Resolver& r) {
        std::shared_ptr<config::GameConfig> config = r.Resolve<config::GameConfig>();
        // Aliasing pointer: it points at the ScenesConfig member but shares ownership of the whole
        // GameConfig. No copy is made, and the member stays valid for as long as someone holds
        // this pointer.
        return std::shared_ptr<config::ScenesConfig>(config, &config->ScenesConfig);
    });
    builder.Register<progressionservices::QuestsConfig>(Lifetime::Singleton, [](Resolver&) {
        return std::make_shared<progressionservices::QuestsConfig>();
    });

    builder.Register<currency::CurrencyModel, config::CurrencyConfigList, Data>(Lifetime::Singleton);
    builder.Register<gameplayevents::QuestEventBus>(Lifetime::Singleton);
    builder.Register<stats::GameStatsModel>(Lifetime::Singleton);
    builder.Register<stats::CoreLoopModel>(Lifetime::Singleton);
    builder.Register<stats::GooglePlayReviewModel>(Lifetime::Singleton);
    builder.Register<save::LoginDateModel>(Lifetime::Singleton, [](Resolver& r) {
        auto model = std::make_shared<save::LoginDateModel>();
        // LaunchInfo is optional; without it the model keeps its own initial state. Setting the
        // date inside the factory means that whoever resolves the model, DataSaveController
        // included, finds it already there.
        if (std::shared_ptr<boot::LaunchInfo> launch = r.TryResolve<boot::LaunchInfo>()) {
            model->SetPreviousRunLoginDate(launch->previousLoginDate);
        }
        return model;
    });
    builder.Register<gametime::PauseModel>(Lifetime::Singleton);
    builder.Register<gametime::WebAudio>(Lifetime::Singleton, [](Resolver& r) {
        // WebAudio connects to the audio module's event in its constructor, so that module has to
        // exist. The mixer may be null, in which case Apply returns early.
        return std::make_shared<gametime::WebAudio>(r.Resolve<sdk::Audio>(), r.TryResolve<engine::audio::AudioMixer>());
    });
    // Registered under the interface because MatchStateModel in InstallScene asks for
    // IMatchStartReporter, not for this class.
    builder.Register<state::NullMatchStartReporter>(Lifetime::Singleton).As<state::IMatchStartReporter>();

    builder.Register<progressionservices::FortuneWheelModel>(Lifetime::Singleton);
    builder.Register<progressionservices::DailyRewardsModel>(Lifetime::Singleton);
    builder.Register<progressionservices::RatingModel>(Lifetime::Singleton);
    builder.Register<menuservices::DonateStoreModel>(Lifetime::Singleton);
    builder.Register<progressionservices::LootboxInventoryModel>(Lifetime::Singleton);
    builder.Register<menuservices::CarStoreModel>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<menuservices::CarStoreModel>(r.Resolve<config::GameConfig>()->CarSelectionConfig);
    });
    builder.Register<menuservices::DisableAdsService>(Lifetime::Singleton);
    builder.Register<rewards::RewardsModel, utilities::RandomSource>(Lifetime::Singleton);

    // Created as the scope builds, in this order, so every saved record is loaded by then.
    builder.RegisterEntryPoint<save::DataSaveController>([](Resolver& r) {
        // Resolving these arguments creates the singletons that don't exist yet; the controllers
        // registered below and the scenes then share the same instances.
        return std::make_shared<save::DataSaveController>(
            r.Resolve<currency::CurrencyModel>(), r.Resolve<progressionservices::FortuneWheelModel>(),
            r.Resolve<progressionservices::DailyRewardsModel>(), r.Resolve<menuservices::DonateStoreModel>(),
            r.Resolve<save::LoginDateModel>(), r.Resolve<gameplayevents::QuestEventBus>(),
            r.Resolve<progressionservices::QuestsConfig>(), r.Resolve<localization::LanguageUpdater>(), r.Resolve<Data>(),
            r.Resolve<engine::Clock>());
    });
    // Cars reach the garage through the ICarRewardReceiver the car-slot feature registers.
    builder.RegisterEntryPoint<rewards::RewardsController>([](Resolver& r) {
        // The car receiver is looked up once, while this object is built, and may be null.
        return std::make_shared<rewards::RewardsController>(
            r.Resolve<rewards::RewardsModel>(), r.Resolve<currency::CurrencyModel>(),
            r.TryResolve<rewards::ICarRewardReceiver>(), r.Resolve<menuservices::CarStoreModel>(),
            r.Resolve<progressionservices::LootboxInventoryModel>(), r.Resolve<menuservices::DisableAdsService>());
    });
    // The scenes use the same model objects: GameStatsModel also goes to MatchStateModel and
    // MatchResultStatUpdateController, and CoreLoopModel to the core-loop start and end
    // controllers. Registering either model again in a scene scope would give the scene a
    // different object from the one held by these save controllers.
    builder.RegisterEntryPoint<stats::GameStatsSaveController, stats::GameStatsModel, Data>();
    builder.RegisterEntryPoint<stats::GooglePlayReviewController, stats::GooglePlayReviewModel, Data>();
    builder.RegisterEntryPoint<stats::CoreLoopSaveController, stats::CoreLoopModel, Data>();
}

// Scoped lifetime gives each scene its own match state, result and game time, while the global
// models they receive live on from scene to scene.
void CoreModelsInstaller::InstallScene(engine::di::ContainerBuilder& builder) {
    builder.Register<state::FixedMatchModeInfo>(Lifetime::Scoped).As<state::IMatchModeInfo>();
    builder.Register<state::MatchStateModel, state::IMatchModeInfo, stats::GameStatsModel, timers::TimerFactory,
                     state::IMatchStartReporter>(Lifetime::Scoped);
    // Both multipliers are read once per scope, when the model is created. If only the win key is
    // set, to 2.5, the model gets 2.5 and 1; with no remote configuration it gets 1 and 1.
    builder.Register<state::MatchResultModel>(Lifetime::Scoped, [](Resolver& r) {
        std::shared_ptr<platform::IRemoteConfig> remote = r.TryResolve<platform::IRemoteConfig>();
        return std::make_shared<state::MatchResultModel>(RemoteMultiplier(remote, "currency_win_multiplier"),
                                                         RemoteMultiplier(remote, "currency_defeat_multiplier"));
    });
    builder.Register<gametime::GameTimeModel, engine::Clock>(Lifetime::Scoped);
    // The popup and scene-switch models come from other features and may be null here; the other
    // arguments are required.
    builder.Register<gametime::GameTimeController>(Lifetime::Scoped, [](Resolver& r) {
        return std::make_shared<gametime::GameTimeController>(
            r.Resolve<gametime::GameTimeModel>(), r.Resolve<state::MatchStateModel>(),
            r.Resolve<gameplayevents::QuestEventBus>(), r.Resolve<gametime::PauseModel>(),
            r.TryResolve<menuservices::InterstitialPopupModel>(), r.TryResolve<sceneswitch::SceneSwitchModel>(),
            r.Resolve<engine::Clock>());
    });
    builder.Register<gametime::SDKGameStateController>(Lifetime::Scoped, [](Resolver& r) {
        std::shared_ptr<engine::scene::SceneManager> scenes = r.TryResolve<engine::scene::SceneManager>();
        std::shared_ptr<SennetSDK> facade = r.Resolve<SennetSDK>();
        // Shares ownership of the whole facade while pointing at its Analytics module, so the
        // module can't be destroyed while the controller still holds it.
        std::shared_ptr<sdk::Analytics> analytics(facade, &facade->Analytics());
        // The scene name is taken once, as the controller is built, and its menu check keeps using
        // that copy. The right scene therefore has to be active by then.
        return std::make_shared<gametime::SDKGameStateController>(r.Resolve<state::MatchStateModel>(),
                                                                  r.Resolve<config::ScenesConfig>(), analytics,
                                                                  scenes ? scenes->ActiveSceneName() : std::string());
    });
    builder.Register<state::InterstitialAdController, state::MatchStateModel>(Lifetime::Scoped);
    // Creating this entry point creates the three controllers. Their order here has to match the
    // constructor's parameters, which is also the order in which they are added to the controller
    // manager.
    builder.RegisterEntryPoint<GeneralEntryPoint, gametime::GameTimeController, gametime::SDKGameStateController,
                               state::InterstitialAdController>();
}

// Relies on InstallScene for the same scope, since MatchStateModel and MatchResultModel are
// registered there.
void CoreModelsInstaller::InstallMatchScene(engine::di::ContainerBuilder& builder) {
    // PauseModel and WebAudio are the global instances, so a new scene scope doesn't reset them.
    // GameTimeController receives the same PauseModel, which is how the two are linked.
    builder.Register<gametime::PauseController>(Lifetime::Scoped, [](Resolver& r) {
        return std::make_shared<gametime::PauseController>(
            r.TryResolve<gametime::IPauseInput>(), r.Resolve<state::MatchStateModel>(), r.Resolve<gametime::PauseModel>(),
            r.TryResolve<sceneswitch::SceneSwitchModel>(), r.Resolve<gametime::WebAudio>());
    });
    builder.Register<gametime::CursorController>(Lifetime::Scoped, [](Resolver& r) {
        std::shared_ptr<engine::input::Mouse> mouse = r.TryResolve<engine::input::Mouse>();
        // With no mouse registered, the controller gets a private one, so its pointer is never
        // null. That object isn't put in the container, so nobody else can resolve it.
        if (!mouse) mouse = std::make_shared<engine::input::Mouse>();
        return std::make_shared<gametime::CursorController>(r.Resolve<state::MatchStateModel>(),
                                                            r.Resolve<gametime::PauseModel>(),
                                                            r.TryResolve<sceneswitch::SceneSwitchModel>(), mouse);
    });
    builder.Register<participants::PlayersModel>(Lifetime::Scoped);
    // The counter view is optional, so a scene without one passes null; PlayersModel is shared
    // with whatever else resolves it in this scope.
    builder.Register<participants::PlayerCounterController>(Lifetime::Scoped, [](Resolver& r) {
        return std::make_shared<participants::PlayerCounterController>(r.TryResolve<participants::IPlayerCounterView>(),
                                                                       r.Resolve<participants::PlayersModel>());
    });
    builder.Register<stats::MatchResultStatUpdateController, stats::GameStatsModel, progressionservices::RatingModel>(
        Lifetime::Scoped);
    // SceneSwitchModel is a required argument here, unlike in the pause and cursor controllers
    // above, which accept null.
    builder.Register<stats::CoreLoopEndController, stats::CoreLoopModel, sceneswitch::SceneSwitchModel,
                     state::MatchResultModel>(Lifetime::Scoped);
}

void CoreModelsInstaller::InstallMenuScene(engine::di::ContainerBuilder& builder) {
    // LoginDateModel is the global instance, which may already carry the previous run's date from
    // InstallGlobal.
    builder.Register<save::LoginDateController>(Lifetime::Scoped, [](Resolver& r) {
        return std::make_shared<save::LoginDateController>(r.Resolve<save::LoginDateModel>(),
                                                           r.Resolve<gameplayevents::QuestEventBus>(), r.Resolve<Data>(),
                                                           r.Resolve<sdk::Time>());
    });
    builder.Register<stats::CoreLoopStartController, stats::CoreLoopModel>(Lifetime::Scoped);
    // Both constructor parameters are plain IController pointers, so the compiler wouldn't notice
    // a swap. The login-day check has to stay first to be added first.
    builder.RegisterEntryPoint<CoreMenuEntryPoint>([](Resolver& r) {
        return std::make_shared<CoreMenuEntryPoint>(r.Resolve<save::LoginDateController>(),
                                                    r.Resolve<stats::CoreLoopStartController>());
    });
}

void CoreModelsInstaller::RegisterComponents(engine::scene::ComponentRegistry& registry) {
    // The string is the component's key in the registry, so scene data naming it has to change
    // along with it.
    registry.Register<CoreMenuInstaller>("CoreMenuInstaller");
}

void CoreMenuInstaller::Inject(engine::di::ContainerBuilder& builder) {
    // The base registrations come first; where both register the same type, the menu set's is the
    // later one and wins.
    BaseInstaller::Inject(builder);
    CoreModelsInstaller::InstallMenuScene(builder);
}

}  // namespace core::install
