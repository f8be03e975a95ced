/*
 * Starts one of three kinds of run from the parsed command line: the drive test, the car gallery
 * or the whole game. Create resolves the data folder, redirects the log, builds the engine host
 * and then branches. The two car scenes hook their simulation to the host's frame phases; the
 * whole game makes a bootstrap, gives it component types and installers, and starts the boot scene
 * last. Run then hands control to the host's loop. The launcher owns the host, the bootstrap and
 * their services, and several handlers hold plain pointers to these, so the destructor's order
 * matters.
 */
#include "app/GameLauncher.h"

#include <algorithm>
#include <cctype>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

#include <system_error>
#include <vector>

#include "core/boot/DailyRewardsValidator.h"
#include "app/DriveTestPlayer.h"
#include "core/boot/GameBootstrap.h"
#include "core/install/AppEventHooks.h"
#include "core/install/CoreModelsInstaller.h"
#include "core/localization/LanguageUpdater.h"
#include "engine/host/EngineHost.h"
#include "engine/render/RenderWorld.h"
#include "engine/input/InputSystem.h"
#include "engine/net/CurlWebClient.h"
#include "engine/store/DataFolder.h"
#include "platform/notifications/LibnotifyNotifier.h"
#include "platform/notifications/LocalNotificationCenter.h"
#include "services/banner/BannerFrames.h"
#include "services/leaderboard/LeaderboardBackend.h"
#include "services/leaderboard/NakamaConfigLoader.h"
#include "services/notifications/NotificationsController.h"
#include "services/notifications/NotificationsServiceInitializer.h"
#include "services/remoteconfig/FirebaseConstants.h"
#include "services/review/GooglePlayReviewServiceInitializer.h"
#include "gameplay/cars/CarsInstaller.h"
#include "core/utilities/RandomSource.h"
#include "gameplay/bots/BotInstaller.h"
#include "gameplay/match/MatchComponents.h"
#include "gameplay/matchui/MatchUiComponents.h"
#include "modes/hexagon/HexagonGameModeInstaller.h"
#include "modes/hunter/HunterInstallers.h"
#include "modes/prey/PreyInstallers.h"
#include "modes/colortiles/ColorTilesGameModeInstaller.h"
#include "modes/hotpotato/HotPotatoInstaller.h"
#include "modes/minearena/MineArenaInstaller.h"
#include "modes/sumo/SumoInstaller.h"
#include "modes/tiles/TilesComponents.h"
#include "gameplay/player/PlayerComponents.h"
#include "gameplay/camera/CameraComponents.h"
#include "gameplay/bots/BotCountOverride.h"
#include "gameplay/markers/OffScreenMarkersInstaller.h"
#include "modes/city/CityGameModeInstaller.h"
#include "modes/polygon/PolygonGameModeInstaller.h"
#include "gameplay/input/InputInstaller.h"
#include "gameplay/input/PlayerInputInstaller.h"
#include "engine/ui/WidgetRegistry.h"
#include "ui/gallery/UiGalleryInstaller.h"
#include "menu/MenuComponents.h"
#include "gameplay/match/GameModeCatalogueInstaller.h"
#include "progression/ProgressionInstaller.h"
#include "ui/layout/UiServices.h"
#include "ui/layout/UiWidgetKinds.h"
#include "services/ads/AdsRuntime.h"
#include "services/ads/BannerAdInfo.h"
#include "vehicle/car/CarGallery.h"
#include "vehicle/car/DriveTest.h"
#include "vehicle/car/VehicleConfigError.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace app {
namespace {

constexpr const char* kAppFolder = "carparty";

// On Linux /proc/self/exe links to the running binary, whatever the working directory is. An
// unreadable link gives an empty path, which FindAssetsDir takes as no answer.
std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

// A plain name of a file under scenes/; anything that could reach outside is no scene.
bool SceneExists(const std::filesystem::path& assetsRoot, const std::string& name) {
    // A dot or a slash fails the test, so '../cars' is turned down before the file system is
    // asked. The cast is needed because isalnum is undefined for negative char values. An empty
    // name would pass here; the caller rules it out first.
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
    std::error_code ec;
    return plain && std::filesystem::is_regular_file(assetsRoot / "scenes" / (name + ".json"), ec);
}

// The log goes to the terminal and to <dataDir>/logs/carparty.log, which a player can
// attach to a bug report. Each run starts a new file and the last three runs are kept,
// at most 2 MB each. The sinks the log already had (the terminal, or a test's capture) are
// kept. Returns the logger it replaced, for the launcher to put back when it ends.
std::shared_ptr<spdlog::logger> LogToDataFolder(const std::filesystem::path& dataDir) {
    constexpr std::size_t kMaxFileBytes = 2 * 1024 * 1024;
    constexpr std::size_t kKeptFiles = 3;
    std::shared_ptr<spdlog::logger> previous = spdlog::default_logger();
    // The list is copied but the sinks are shared, so the old and the new logger write to the same
    // terminal or capture.
    std::vector<spdlog::sink_ptr> sinks = previous->sinks();
    std::error_code ec;
    const std::filesystem::path folder = dataDir / "logs";
    // The error is not looked at here: if the folder is missing, the sink below cannot open its
    // file and its exception carries the reason.
    std::filesystem::create_directories(folder, ec);
    std::string fileProblem;
    try {
        sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>((folder / "carparty.log").string(),
                                                                               kMaxFileBytes, kKeptFiles, true));
    } catch (const spdlog::spdlog_ex& e) {
        // Held back because the new logger is not in place yet; the warning goes out through it
        // further down. Without a file the run goes on with the sinks it already had.
        fileProblem = e.what();
    }
    auto logger = std::make_shared<spdlog::logger>("carparty", sinks.begin(), sinks.end());
    // The level belongs to the logger and not to its sinks, so it has to be copied by hand.
    logger->set_level(spdlog::default_logger()->level());
    // Lines at info and above are flushed as they are written, so the file is up to date even if
    // the process dies.
    logger->flush_on(spdlog::level::info);
    spdlog::set_default_logger(std::move(logger));
    if (!fileProblem.empty()) spdlog::warn("no log file in {}: {}", folder.string(), fileProblem);
    return previous;
}

}  // namespace

// Members are destroyed in reverse order, so the event connections go before the hooks object that
// the appEvents handler points to. The driveTest list also serves the car gallery, as a run starts
// at most one of the two.
struct GameLauncher::Connections {
    std::unique_ptr<core::install::AppEventHooks> hooks;
    engine::Connection appEvents;
    engine::Connection leaderboardEvents;
    engine::ConnectionList driveTest;
};

GameLauncher::~GameLauncher() {
    // The host destroys the scene first, and the scene's components use what the game's
    // bootstrap made, so the bootstrap goes last.
    connections_.reset();
    // The player keeps a reference to the drive test, so it goes first. Both go before the host,
    // which the player also refers to and whose render world the drive test was attached to.
    driveTestPlayer_.reset();
    driveTest_.reset();
    ads_.reset();
    carGallery_.reset();
    host_.reset();
    uiServices_.reset();
    menuServices_.reset();
    game_.reset();
    leaderboard_.reset();
    // Put back last, so that whatever the teardown above logs still reaches this run's file. The
    // destructor also runs when Create fails part of the way, and the resets then do nothing for
    // members that were never made.
    if (previousLogger_) spdlog::set_default_logger(std::move(previousLogger_));
}

std::filesystem::path GameLauncher::FindAssetsDir() {
    const std::filesystem::path exeDir = ExecutableDir();
    // For a binary in /usr/bin this tries /usr/bin/assets and then /usr/share/carparty/assets.
    for (const auto& candidate : {exeDir / "assets", exeDir / "../share/carparty/assets"}) {
        std::error_code ec;
        // With no executable folder the candidates would be relative to the working directory, so
        // they are skipped. Asking for a scenes folder inside keeps an unrelated folder named
        // assets from being picked.
        if (!exeDir.empty() && std::filesystem::is_directory(candidate / "scenes", ec)) return candidate;
    }
    // The last resort is a path fixed at build time, and it is returned without a check that it
    // exists.
    return CP_ASSETS_DIR;
}

// Builds in dependency order: the log needs the data folder, the branches need the host, and the
// installers need the bootstrap. Each early return of null destroys the half-built launcher, which
// also puts the old logger back. When the host cannot be made, only the message is filled in and
// exitStatus keeps the value the caller passed.
std::unique_ptr<GameLauncher> GameLauncher::Create(const LaunchOptions& options, Failure& failure) {
    std::unique_ptr<GameLauncher> launcher(new GameLauncher());
    launcher->dataDir_ = engine::store::ResolveDataFolder(kAppFolder, options.dataDir);
    launcher->previousLogger_ = LogToDataFolder(launcher->dataDir_);

    engine::host::EngineHostOptions hostOptions;
    hostOptions.headless = options.headless;
    hostOptions.assetsRoot = FindAssetsDir();
    hostOptions.seed = options.seed.value_or(0);
    hostOptions.inputScript = options.inputScript;
    hostOptions.screenshotPath = options.screenshot;
    // The command-line parser refuses 0 for both limits, so a 0 here means that no limit was
    // given.
    hostOptions.limits.maxFrames = options.frames.value_or(0);
    hostOptions.limits.maxSeconds = options.seconds.value_or(0.0);
    launcher->host_ = engine::host::EngineHost::Create(std::move(hostOptions), failure.message);
    if (!launcher->host_) return nullptr;
    engine::host::EngineHost& host = *launcher->host_;
    launcher->connections_ = std::make_unique<Connections>();
    // Registered ahead of the branches because the drive test needs them too: its player
    // instantiates the camera rig template, whose OrbitCamera component must be known to the
    // registry by then.
    gameplay::camera::RegisterCameraComponents(host.Registry(), *host.GetClock(), &host.Physics());
    gameplay::input::InputInstaller::RegisterComponents(host.Registry());

    // Both car scenes return before a bootstrap is made, so game_, ads_ and the leaderboard stay
    // null and Game() must not be called in these runs.
    if (options.scene == kDriveTestScene) {
        if (!launcher->StartDriveTest(options.car, failure)) return nullptr;
        return launcher;
    }
    if (options.scene == kCarGalleryScene) {
        if (!launcher->StartCarGallery(failure)) return nullptr;
        return launcher;
    }
    // An empty name passes, as it leaves the start to the boot scene. Checking before the
    // bootstrap is made lets a mistyped name end with a clear message and status 2.
    if (!options.scene.empty() && !SceneExists(host.Options().assetsRoot, options.scene)) {
        failure = {"--scene: no scene named '" + options.scene + "'", 2};
        return nullptr;
    }

    // These are borrowed pointers into the host; the bootstrap gets no ownership through them.
    core::boot::EngineParts parts;
    parts.scene = &host.Scene();
    parts.loop = &host.Loop();
    parts.clock = host.GetClock().get();
    parts.scheduler = &host.Tasks();
    parts.registry = &host.Registry();
    parts.mixer = &host.Mixer();
    parts.quality = &host.RenderWorld().Quality();

    core::boot::GameBootstrapOptions bootOptions;
    bootOptions.dataDir = launcher->dataDir_;
    bootOptions.assetsDir = host.Options().assetsRoot;
    bootOptions.startScene = options.scene;
    launcher->game_ = std::make_unique<core::boot::GameBootstrap>(std::move(parts), std::move(bootOptions));

    core::boot::GameBootstrap& game = *launcher->game_;
    // Made ahead of the registrations because they take it by reference. Its banner is filled in
    // further down, and its language function once the global container is built.
    launcher->uiServices_ = std::make_unique<ui::layout::UiServices>();
    launcher->uiServices_->tweens = &host.Tweens();
    ui::layout::RegisterUiWidgetKinds(host.Widgets(), *launcher->uiServices_);
    ui::gallery::UiGalleryInstaller::RegisterComponents(host.Registry(), *launcher->uiServices_);
    core::install::CoreModelsInstaller::RegisterComponents(host.Registry());
    // Holds plain pointers to the host's widget registry and to uiServices_, so it can only be
    // made after both.
    launcher->menuServices_ = std::make_unique<menu::MenuServices>(
        menu::MenuServices{&host.Widgets(), host.Options().assetsRoot, launcher->uiServices_.get()});
    menu::MenuComponents::Register(host.Registry(), host.Widgets(), *launcher->menuServices_);
    gameplay::match::RegisterMatchComponents(host.Registry(), host.World());
    gameplay::matchui::RegisterMatchUiComponents(host.Registry(), host.Widgets(), *launcher->uiServices_);
    gameplay::player::RegisterPlayerComponents(host.Registry(), host.World());
    gameplay::bots::RegisterBotComponents(host.Registry(), host.World());
    modes::sumo::RegisterSumoComponents(host.Registry(), host.World());
    modes::city::RegisterCityComponents(host.Registry(), host.World());
    modes::polygon::RegisterPolygonComponents(host.Registry(), host.World());
    modes::hexagon::RegisterHexagonComponents(host.Registry(), host.World(), host.Tweens());
    modes::tiles::RegisterTilesComponents(host.Registry());
    modes::hunter::RegisterHunterComponents(host.Registry(), host.World());
    modes::prey::RegisterPreyComponents(host.Registry(), host.World());
    modes::colortiles::RegisterColorTilesComponents(host.Registry(), host.World());
    modes::hotpotato::RegisterHotPotatoComponents(host.Registry(), host.World());
    modes::minearena::RegisterMineArenaComponents(host.Registry(), host.World());
    game.AddGlobalInstaller(&core::install::CoreModelsInstaller::InstallGlobal);
    if (options.seed) {
        // --seed fixes every draw of the run: the game's one random source starts from it.
        game.AddGlobalInstaller([seed = static_cast<std::uint32_t>(*options.seed)](engine::di::ContainerBuilder& builder) {
            // The random source can be resolved only from a built container, so seeding waits for
            // the build callback. It takes the low 32 bits of the option: 4294967297 seeds it the
            // same as 1.
            builder.RegisterBuildCallback(
                [seed](engine::di::Resolver& resolver) { resolver.Resolve<core::utilities::RandomSource>()->Seed(seed); });
        });
    }
    // '--bots 0' still registers an override, of zero bots; leaving the option out registers none.
    if (options.bots) {
        game.AddGlobalInstaller([bots = *options.bots](engine::di::ContainerBuilder& builder) {
            builder.RegisterInstance(std::make_shared<gameplay::bots::BotCountOverride>(gameplay::bots::BotCountOverride{bots}));
        });
    }
    // The cars' tuning tables, for the garage slots' store items.
    game.AddGlobalInstaller([vehicles = host.Options().assetsRoot / "vehicles"](engine::di::ContainerBuilder& builder) {
        // The tables are read when the installer runs and not in Create, which is why the folder
        // is captured by value.
        builder.RegisterInstance(std::make_shared<vehicle::VehicleCatalog>(vehicle::VehicleCatalog::LoadDirectory(vehicles)));
    });
    game.AddGlobalInstaller(&gameplay::cars::CarsInstaller::InstallGlobal);
    game.AddGlobalInstaller([&host](engine::di::ContainerBuilder& builder) {
        gameplay::markers::OffScreenMarkersInstaller::InstallGlobal(builder, host.Overlay(), host.Images(),
                                                                    host.Options().assetsRoot);
    });
    const std::filesystem::path configDir = host.Options().assetsRoot / "config";
    game.AddGlobalInstaller(&gameplay::match::GameModeCatalogueInstaller::InstallGlobal);
    game.AddGlobalInstaller(
        [configDir](engine::di::ContainerBuilder& builder) { progression::ProgressionInstaller::InstallGlobal(builder, configDir); });
    game.AddGlobalInstaller(&menu::MenuComponents::InstallGlobal);
    gameplay::cars::CarsInstaller::AddSaveRepairSteps(game, configDir);
    // One loaded config serves two uses: the save repair step works with the same object that the
    // container later hands out, so the two cannot disagree.
    std::shared_ptr<core::progressionservices::DailyRewardsConfig> dailyRewards =
        core::progressionservices::DailyRewardsConfig::LoadFile(configDir / "daily_rewards.json");
    // Aliasing an empty shared_ptr makes a pointer that owns nothing, so the SDK's clock is never
    // deleted through it. The clock has to stay alive for as long as the step may use it.
    game.AddSaveRepairStep(core::boot::DailyRewardsValidator::Step(
        dailyRewards, std::shared_ptr<const core::sdk::Time>(std::shared_ptr<void>(), &game.Sdk().Time())));
    game.AddGlobalInstaller(
        [dailyRewards](engine::di::ContainerBuilder& builder) { builder.RegisterInstance(dailyRewards); });
    game.AddGlobalInstaller([&host](engine::di::ContainerBuilder& builder) {
        gameplay::input::PlayerInputInstaller::InstallGlobal(builder, host.Input(),
                                                             host.Options().assetsRoot / "input" / "GameControls.json");
    });
    // The launcher lives on the heap, so the raw pointer stays valid when the unique_ptr is
    // returned. ConnectAppEvents has to wait for the build callback, since it resolves services
    // from the container.
    game.AddGlobalInstaller([raw = launcher.get()](engine::di::ContainerBuilder& builder) {
        builder.RegisterBuildCallback([raw](engine::di::Resolver& resolver) { raw->ConnectAppEvents(resolver); });
    });
    game.AddSceneInstaller(&core::install::CoreModelsInstaller::InstallScene);
    // The ads and analytics layer starts before the boot scene loads.
    launcher->ads_ = std::make_unique<services::ads::AdsRuntime>(
        host, game, services::ads::AdsRuntime::Options{launcher->dataDir_, host.Options().assetsRoot});
    launcher->uiServices_->banner = std::make_shared<services::ads::BannerAdInfo>();
    // The menu's and the matches' banner frames, over whatever navigator their scope has.
    game.AddSceneInstaller([&host](engine::di::ContainerBuilder& builder) {
        services::banner::BannerFrames::InstallScene(builder, {&host.Scene(), &host.World()});
    });
    game.AddRemoteDefaults(services::remoteconfig::FirebaseConstants::Defaults());
    launcher->InstallLeaderboard();
    launcher->InstallNotifications();
    host.Registry().Register<services::review::GooglePlayReviewServiceInitializer>("GooglePlayReviewServiceInitializer");
    // Kept last: component types, installers, save repair steps and remote defaults have to be in
    // place before the boot scene starts and relies on them.
    game.StartFromBootScene();
    return launcher;
}

// Needs game_ and connections_, so Create calls it after both exist. The backend is built from the
// config in the data folder and the game's saved data, and its service goes into the global scope
// as an instance, so the game and the launcher work with the same one.
void GameLauncher::InstallLeaderboard() {
    engine::host::EngineHost& host = *host_;
    auto web = std::make_shared<engine::net::CurlWebClient>(host.Tasks().MainThread());
    leaderboard_ = std::make_unique<services::leaderboard::LeaderboardBackend>(
        services::leaderboard::NakamaConfigLoader::Load(dataDir_), dataDir_, game_->Sdk().Data(), std::move(web),
        host.Tasks());
    leaderboard_->RegisterComponents(host.Registry(), host.Tasks(), !host.IsHeadless());
    game_->AddGlobalInstaller([service = leaderboard_->Service()](engine::di::ContainerBuilder& builder) {
        builder.RegisterInstance(service);
    });
    // The handler holds a plain pointer to the backend. The destructor drops connections_ before
    // leaderboard_, so no event can reach a backend that is gone.
    connections_->leaderboardEvents = host.ApplicationEvents.Connect(
        [backend = leaderboard_.get()](engine::host::AppEvent event) { backend->OnAppEvent(event); });
}

// One config and one notification center are made here and shared by the boot component and the
// controller; the event bus gets the same config. The factories capture them as shared pointers,
// which keeps both alive after this method returns. Needs game_ for the saved data and the
// installer.
void GameLauncher::InstallNotifications() {
    namespace notes = services::notifications;
    engine::host::EngineHost& host = *host_;
    auto config = std::make_shared<const notes::NotificationsConfig>(
        notes::NotificationsConfig::Load(host.Options().assetsRoot / "config"));
    // The two storage functions below keep this plain pointer, so the SDK's data must still exist
    // whenever the center loads or stores.
    core::Data* data = &game_->Sdk().Data();
    // Headless runs show nothing on the desktop: due reminders are logged and skipped.
    std::shared_ptr<platform::notifications::IDesktopNotifier> notifier;
    if (!host.IsHeadless()) notifier = std::make_shared<platform::notifications::LibnotifyNotifier>("Car Party");
    auto center = std::make_shared<platform::notifications::LocalNotificationCenter>(
        platform::notifications::LocalNotificationCenter::Storage{
            [data] { return data->GetString(platform::notifications::LocalNotificationCenter::kSaveKey); },
            [data](const std::string& text) {
                // Each write is followed by its own save, so the reminders do not wait for the
                // game's next one.
                data->SetString(platform::notifications::LocalNotificationCenter::kSaveKey, text);
                data->Save();
            }},
        std::move(notifier));
    // Registered through a factory because the component's constructor needs the config and the
    // center. The scene's JSON for it is ignored.
    host.Registry().Register("NotificationsServiceInitializer",
                             [config, center](engine::scene::GameObject& owner,
                                              const nlohmann::json&) -> engine::scene::Component& {
                                 return owner.AddComponent<notes::NotificationsServiceInitializer>(config, center);
                             });
    std::shared_ptr<engine::IWallClock> wall = host.GetClock()->WallPtr();
    game_->AddGlobalInstaller([config, center, wall](engine::di::ContainerBuilder& builder) {
        // The cast drops const so that the instance is registered as plain NotificationsConfig. It
        // is still the one shared object, so it should be treated as read-only.
        builder.RegisterInstance(std::const_pointer_cast<notes::NotificationsConfig>(config));
        builder.RegisterInstance(center);
        builder.Register<notes::NotificationsEventBus>(engine::di::Lifetime::Singleton, [config](engine::di::Resolver& r) {
            return std::make_shared<notes::NotificationsEventBus>(config, r.Resolve<platform::IRemoteConfig>());
        });
        // The bus is resolved and not captured, so the controller gets the singleton registered
        // just above.
        builder.RegisterEntryPoint<notes::NotificationsController>([config, center, wall](engine::di::Resolver& r) {
            return std::make_shared<notes::NotificationsController>(
                config, r.Resolve<notes::NotificationsEventBus>(), center, r.Resolve<core::sdk::Language>(),
                r.Resolve<core::utilities::RandomSource>(), wall);
        });
    });
}

// Called from the build callback that Create adds, once the global container can resolve. It
// writes to uiServices_ and connections_, so both must exist before the container is built.
void GameLauncher::ConnectAppEvents(engine::di::Resolver& resolver) {
    // Focus loss, minimising and quitting flush what waits for its next save and silence
    // the game while it is in the background.
    uiServices_->language = [language = resolver.Resolve<core::localization::LanguageUpdater>()] {
        // Read at each call, so a later change of language is seen without setting the function
        // again.
        return language->Current();
    };
    connections_->hooks = std::make_unique<core::install::AppEventHooks>(
        resolver.Resolve<core::save::DataSaveController>(), resolver.Resolve<core::gametime::WebAudio>());
    connections_->appEvents = host_->ApplicationEvents.Connect(
        [hooks = connections_->hooks.get()](engine::host::AppEvent event) { hooks->OnAppEvent(event); });
}

// On failure it fills in the exit status and message and returns false, and Create then gives up
// the run. A failure in the player alone does not end the run, as the drive test can work with its
// own keys and camera.
bool GameLauncher::StartDriveTest(const std::string& carId, Failure& failure) {
    vehicle::DriveTestOptions testOptions;
    testOptions.AssetsDir = host_->Options().assetsRoot;
    // An empty id keeps the default car of DriveTestOptions, which the log line at the end then
    // names.
    if (!carId.empty()) testOptions.CarId = carId;
    try {
        driveTest_ = vehicle::DriveTest::Create(testOptions);
    } catch (const vehicle::VehicleConfigError& e) {
        // A vehicle config error is blamed on the --car value and gets status 2; the handler below
        // gives other exceptions status 1.
        failure = {std::string("--car: ") + e.what(), 2};
        return false;
    } catch (const std::exception& e) {
        failure = {e.what(), 1};
        return false;
    }
    driveTest_->AttachRenderer(host_->RenderWorld());
    // These references name objects the launcher owns, so the handlers that capture them still
    // refer to those objects after this method returns. The handlers must be disconnected before
    // the objects are destroyed, which the destructor does first.
    vehicle::DriveTest& test = *driveTest_;
    engine::host::EngineHost& host = *host_;
    // Input through the action map and the match's orbit camera; falls back to the drive
    // test's own keys and camera when the rig or the controls cannot be read.
    try {
        driveTestPlayer_ = std::make_unique<DriveTestPlayer>(host, test);
    } catch (const std::exception& e) {
        spdlog::error("drive test: {}; using its own keys and camera", e.what());
        // Added only in the fallback: DriveTestPlayer calls HandleKeyboard from its own tick, and
        // with both in place the keys would be handled twice a frame.
        connections_->driveTest += host.AddPhaseHandler(engine::FramePhase::Tick,
                                                        [&] { test.HandleKeyboard(host.Input().GetKeyboard()); });
    }
    // FixedStep takes no time value as it runs in the fixed phase, while Frame is given the
    // clock's varying delta.
    connections_->driveTest += host.AddPhaseHandler(engine::FramePhase::FixedTick, [&] { test.FixedStep(); });
    connections_->driveTest +=
        host.AddPhaseHandler(engine::FramePhase::LateTick, [&] { test.Frame(host.GetClock()->DeltaTime()); });
    spdlog::info("Drive test with car {}", testOptions.CarId);
    return true;
}

// Works like the drive test but has no input or player. Any exception becomes status 1, because no
// command-line value picks a car here.
bool GameLauncher::StartCarGallery(Failure& failure) {
    try {
        carGallery_ = vehicle::CarGallery::Create(host_->Options().assetsRoot);
    } catch (const std::exception& e) {
        failure = {e.what(), 1};
        return false;
    }
    carGallery_->AttachRenderer(host_->RenderWorld());
    vehicle::CarGallery& gallery = *carGallery_;
    engine::host::EngineHost& host = *host_;
    // The connections go into the drive test's list, which is empty in this mode. They capture the
    // gallery by reference, and the destructor drops them before carGallery_.
    connections_->driveTest += host.AddPhaseHandler(engine::FramePhase::FixedTick, [&] { gallery.FixedStep(); });
    connections_->driveTest +=
        host.AddPhaseHandler(engine::FramePhase::LateTick, [&] { gallery.Frame(host.GetClock()->DeltaTime()); });
    spdlog::info("Car gallery with {} cars", gallery.Cars().size());
    return true;
}

// The car scenes have no bootstrap, so the save folder is logged only for the whole game. The
// host's return value is passed on as the exit status.
int GameLauncher::Run() {
    if (game_) spdlog::info("Save data in {}", dataDir_.string());
    return host_->Run();
}

}  // namespace app
