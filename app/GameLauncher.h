#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <spdlog/logger.h>

#include "app/LaunchOptions.h"

namespace engine::host {
class EngineHost;
}
namespace core::boot {
class GameBootstrap;
}
namespace engine::di {
class Resolver;
}
namespace vehicle {
class CarGallery;
class DriveTest;
}
namespace ui::layout {
struct UiServices;
}
namespace menu {
struct MenuServices;
}
namespace services::leaderboard {
class LeaderboardBackend;
}
namespace services::ads {
class AdsRuntime;
}

namespace app {

class DriveTestPlayer;

// One run of the game: the engine host and the game's bootstrap built from the command
// line. Kept apart from main() so whole-game tests can start the game the same way.
class GameLauncher {
public:
    // The scene name that starts the car drive test instead of the game.
    static constexpr const char* kDriveTestScene = "drive_test";
    // The scene name that shows every car side by side on a turntable.
    static constexpr const char* kCarGalleryScene = "car_gallery";

    struct Failure {
        std::string message;
        // 2 for a bad command-line value (an unknown car), 1 when the engine cannot start.
        int exitStatus = 1;
    };

    // Null with `failure` set when the engine cannot start (no window, unreadable input
    // script) or a command-line value names nothing that exists.
    static std::unique_ptr<GameLauncher> Create(const LaunchOptions& options, Failure& failure);
    ~GameLauncher();
    GameLauncher(const GameLauncher&) = delete;
    GameLauncher& operator=(const GameLauncher&) = delete;

    // Runs until the window closes, the input script quits or a limit is reached; saves the
    // game on the way out. Returns the process exit status.
    int Run();

    engine::host::EngineHost& Host() { return *host_; }
    core::boot::GameBootstrap& Game() { return *game_; }
    // Null outside the drive test.
    DriveTestPlayer* DriveTestSession() { return driveTestPlayer_.get(); }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    // Null in the drive test.
    services::ads::AdsRuntime* Ads() { return ads_.get(); }

    // The assets folder: next to the binary when installed, else the source tree's.
    static std::filesystem::path FindAssetsDir();

private:
    GameLauncher() = default;
    void ConnectAppEvents(engine::di::Resolver& resolver);
    // The leaderboard's client and server, its boot initializer and its global registration.
    void InstallLeaderboard();
    // Local notifications: the boot initializer, the bus and the controller of the global scope.
    void InstallNotifications();
    bool StartDriveTest(const std::string& carId, Failure& failure);
    bool StartCarGallery(Failure& failure);

    std::filesystem::path dataDir_;
    // The log before this run added its file; back in place when the run ends.
    std::shared_ptr<spdlog::logger> previousLogger_;
    std::unique_ptr<engine::host::EngineHost> host_;
    std::unique_ptr<core::boot::GameBootstrap> game_;
    std::unique_ptr<vehicle::DriveTest> driveTest_;
    std::unique_ptr<DriveTestPlayer> driveTestPlayer_;
    // What the interface's widget kinds use; outlives every scene.
    std::unique_ptr<ui::layout::UiServices> uiServices_;
    std::unique_ptr<menu::MenuServices> menuServices_;
    std::unique_ptr<services::ads::AdsRuntime> ads_;
    std::unique_ptr<services::leaderboard::LeaderboardBackend> leaderboard_;
    std::unique_ptr<vehicle::CarGallery> carGallery_;
    struct Connections;
    std::unique_ptr<Connections> connections_;
};

}  // namespace app
