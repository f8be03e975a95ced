#include "app/GameLauncher.h"

#include <unistd.h>

#include <spdlog/spdlog.h>

#include <system_error>

#include "core/boot/GameBootstrap.h"
#include "engine/host/EngineHost.h"
#include "engine/render/RenderWorld.h"
#include "engine/store/DataFolder.h"

namespace app {
namespace {

constexpr const char* kAppFolder = "carparty";

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

}  // namespace

struct GameLauncher::Connections {
    engine::Connection appEvents;
};

GameLauncher::~GameLauncher() {
    // The game goes before the engine it runs on.
    connections_.reset();
    game_.reset();
    host_.reset();
}

std::filesystem::path GameLauncher::FindAssetsDir() {
    const std::filesystem::path exeDir = ExecutableDir();
    for (const auto& candidate : {exeDir / "assets", exeDir / "../share/carparty/assets"}) {
        std::error_code ec;
        if (!exeDir.empty() && std::filesystem::is_directory(candidate / "scenes", ec)) return candidate;
    }
    return CP_ASSETS_DIR;
}

std::unique_ptr<GameLauncher> GameLauncher::Create(const LaunchOptions& options, std::string& error) {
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
    launcher->host_ = engine::host::EngineHost::Create(std::move(hostOptions), error);
    if (!launcher->host_) return nullptr;
    engine::host::EngineHost& host = *launcher->host_;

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
    launcher->game_ = std::make_unique<core::boot::GameBootstrap>(std::move(parts), std::move(bootOptions));

    if (options.scene.empty()) {
        launcher->game_->StartFromBootScene();
    } else {
        host.Scene().LoadScene(options.scene);
    }
    launcher->ConnectAppEvents();
    return launcher;
}

void GameLauncher::ConnectAppEvents() {
    connections_ = std::make_unique<Connections>();
    connections_->appEvents = host_->ApplicationEvents.Connect([this](engine::host::AppEvent event) {
        using engine::host::AppEvent;
        // Whatever waits for its next flush is written when the player may be leaving.
        if (event == AppEvent::FocusLost || event == AppEvent::Minimized || event == AppEvent::Quitting) {
            game_->Sdk().Data().Save();
        }
    });
}

int GameLauncher::Run() {
    spdlog::info("Save data in {}", dataDir_.string());
    return host_->Run();
}

}  // namespace app
