#include "app/GameLauncher.h"

#include <algorithm>
#include <cctype>

#include <spdlog/spdlog.h>

#include <system_error>

#include "core/boot/GameBootstrap.h"
#include "core/install/AppEventHooks.h"
#include "core/install/CoreModelsInstaller.h"
#include "engine/host/EngineHost.h"
#include "engine/render/RenderWorld.h"
#include "engine/input/InputSystem.h"
#include "engine/net/CurlWebClient.h"
#include "engine/store/DataFolder.h"
#include "services/leaderboard/LeaderboardBackend.h"
#include "services/leaderboard/NakamaConfigLoader.h"
#include "platform/notifications/LibnotifyNotifier.h"
#include "platform/notifications/LocalNotificationCenter.h"
#include "services/notifications/NotificationsController.h"
#include "services/notifications/NotificationsServiceInitializer.h"
#include "services/remoteconfig/FirebaseConstants.h"
#include "gameplay/match/MatchComponents.h"
#include "gameplay/player/PlayerComponents.h"
#include "vehicle/car/DriveTest.h"
#include "vehicle/car/VehicleConfigError.h"

namespace app {
namespace {

constexpr const char* kAppFolder = "carparty";

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

// A plain name of a file under scenes/; anything that could reach outside is no scene.
bool SceneExists(const std::filesystem::path& assetsRoot, const std::string& name) {
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
    std::error_code ec;
    return plain && std::filesystem::is_regular_file(assetsRoot / "scenes" / (name + ".json"), ec);
}

}  // namespace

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
    driveTest_.reset();
    host_.reset();
    game_.reset();
    leaderboard_.reset();
}

std::filesystem::path GameLauncher::FindAssetsDir() {
    const std::filesystem::path exeDir = ExecutableDir();
    for (const auto& candidate : {exeDir / "assets", exeDir / "../share/carparty/assets"}) {
        std::error_code ec;
        if (!exeDir.empty() && std::filesystem::is_directory(candidate / "scenes", ec)) return candidate;
    }
    return CP_ASSETS_DIR;
}

std::unique_ptr<GameLauncher> GameLauncher::Create(const LaunchOptions& options, Failure& failure) {
    std::unique_ptr<GameLauncher> launcher(new GameLauncher());
    launcher->dataDir_ = engine::store::ResolveDataFolder(kAppFolder, options.dataDir);

    engine::host::EngineHostOptions hostOptions;
    hostOptions.headless = options.headless;
    hostOptions.assetsRoot = FindAssetsDir();
    hostOptions.seed = options.seed.value_or(0);
    hostOptions.inputScript = options.inputScript;
    hostOptions.screenshotPath = options.screenshot;
    hostOptions.limits.maxFrames = options.frames.value_or(0);
    hostOptions.limits.maxSeconds = options.seconds.value_or(0.0);
    launcher->host_ = engine::host::EngineHost::Create(std::move(hostOptions), failure.message);
    if (!launcher->host_) return nullptr;
    engine::host::EngineHost& host = *launcher->host_;
    launcher->connections_ = std::make_unique<Connections>();

    if (options.scene == kDriveTestScene) {
        if (!launcher->StartDriveTest(options.car, failure)) return nullptr;
        return launcher;
    }
    if (!options.scene.empty() && !SceneExists(host.Options().assetsRoot, options.scene)) {
        failure = {"--scene: no scene named '" + options.scene + "'", 2};
        return nullptr;
    }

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
    core::install::CoreModelsInstaller::RegisterComponents(host.Registry());
    gameplay::match::RegisterMatchComponents(host.Registry(), host.World());
    gameplay::player::RegisterPlayerComponents(host.Registry(), host.World(), &host.Input());
    game.AddGlobalInstaller(&core::install::CoreModelsInstaller::InstallGlobal);
    game.AddGlobalInstaller([raw = launcher.get()](engine::di::ContainerBuilder& builder) {
        builder.RegisterBuildCallback([raw](engine::di::Resolver& resolver) { raw->ConnectAppEvents(resolver); });
    });
    game.AddSceneInstaller(&core::install::CoreModelsInstaller::InstallScene);
    game.AddRemoteDefaults(services::remoteconfig::FirebaseConstants::Defaults());
    launcher->InstallLeaderboard();
    launcher->InstallNotifications();
    game.StartFromBootScene();
    return launcher;
}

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
    connections_->leaderboardEvents = host.ApplicationEvents.Connect(
        [backend = leaderboard_.get()](engine::host::AppEvent event) { backend->OnAppEvent(event); });
}

void GameLauncher::InstallNotifications() {
    namespace notes = services::notifications;
    engine::host::EngineHost& host = *host_;
    auto config = std::make_shared<const notes::NotificationsConfig>(
        notes::NotificationsConfig::Load(host.Options().assetsRoot / "config"));
    core::Data* data = &game_->Sdk().Data();
    // Headless runs show nothing on the desktop: due reminders are logged and skipped.
    std::shared_ptr<platform::notifications::IDesktopNotifier> notifier;
    if (!host.IsHeadless()) notifier = std::make_shared<platform::notifications::LibnotifyNotifier>("Car Party");
    auto center = std::make_shared<platform::notifications::LocalNotificationCenter>(
        platform::notifications::LocalNotificationCenter::Storage{
            [data] { return data->GetString(platform::notifications::LocalNotificationCenter::kSaveKey); },
            [data](const std::string& text) {
                data->SetString(platform::notifications::LocalNotificationCenter::kSaveKey, text);
                data->Save();
            }},
        std::move(notifier));
    host.Registry().Register("NotificationsServiceInitializer",
                             [config, center](engine::scene::GameObject& owner,
                                              const nlohmann::json&) -> engine::scene::Component& {
                                 return owner.AddComponent<notes::NotificationsServiceInitializer>(config, center);
                             });
    std::shared_ptr<engine::IWallClock> wall = host.GetClock()->WallPtr();
    game_->AddGlobalInstaller([config, center, wall](engine::di::ContainerBuilder& builder) {
        builder.RegisterInstance(std::const_pointer_cast<notes::NotificationsConfig>(config));
        builder.RegisterInstance(center);
        builder.Register<notes::NotificationsEventBus>(engine::di::Lifetime::Singleton, [config](engine::di::Resolver& r) {
            return std::make_shared<notes::NotificationsEventBus>(config, r.Resolve<platform::IRemoteConfig>());
        });
        builder.RegisterEntryPoint<notes::NotificationsController>([config, center, wall](engine::di::Resolver& r) {
            return std::make_shared<notes::NotificationsController>(
                config, r.Resolve<notes::NotificationsEventBus>(), center, r.Resolve<core::sdk::Language>(),
                r.Resolve<core::utilities::RandomSource>(), wall);
        });
    });
}

void GameLauncher::ConnectAppEvents(engine::di::Resolver& resolver) {
    // Focus loss, minimising and quitting flush what waits for its next save and silence
    // the game while it is in the background.
    connections_->hooks = std::make_unique<core::install::AppEventHooks>(
        resolver.Resolve<core::save::DataSaveController>(), resolver.Resolve<core::gametime::WebAudio>());
    connections_->appEvents = host_->ApplicationEvents.Connect(
        [hooks = connections_->hooks.get()](engine::host::AppEvent event) { hooks->OnAppEvent(event); });
}

bool GameLauncher::StartDriveTest(const std::string& carId, Failure& failure) {
    vehicle::DriveTestOptions testOptions;
    testOptions.AssetsDir = host_->Options().assetsRoot;
    if (!carId.empty()) testOptions.CarId = carId;
    try {
        driveTest_ = vehicle::DriveTest::Create(testOptions);
    } catch (const vehicle::VehicleConfigError& e) {
        failure = {std::string("--car: ") + e.what(), 2};
        return false;
    } catch (const std::exception& e) {
        failure = {e.what(), 1};
        return false;
    }
    driveTest_->AttachRenderer(host_->RenderWorld());
    vehicle::DriveTest& test = *driveTest_;
    engine::host::EngineHost& host = *host_;
    connections_->driveTest += host.AddPhaseHandler(engine::FramePhase::Tick,
                                                    [&] { test.HandleKeyboard(host.Input().GetKeyboard()); });
    connections_->driveTest += host.AddPhaseHandler(engine::FramePhase::FixedTick, [&] { test.FixedStep(); });
    connections_->driveTest +=
        host.AddPhaseHandler(engine::FramePhase::LateTick, [&] { test.Frame(host.GetClock()->DeltaTime()); });
    spdlog::info("Drive test with car {}", testOptions.CarId);
    return true;
}

int GameLauncher::Run() {
    if (game_) spdlog::info("Save data in {}", dataDir_.string());
    return host_->Run();
}

}  // namespace app
