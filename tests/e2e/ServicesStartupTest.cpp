#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameLauncher.h"
#include "engine/host/EngineHost.h"
#include "engine/scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;

// A headless start-up in which every outside service fails: the configured game server is
// unreachable, the remote-configuration fetch fails and there is no notification service.
// The game still reaches the menu within start-up's time-outs.
TEST(ServicesStartup, EveryServiceFailingStillReachesTheMenu) {
    const fs::path dataDir = fs::path(CP_TEST_BINARY_DIR) / "data_services_failing";
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    // Port 9 (discard) on loopback refuses; nothing leaves the machine.
    std::ofstream(dataDir / "nakama.json") << R"({"Scheme":"http","Host":"127.0.0.1","Port":9,"ServerKey":"k"})";
    std::ofstream(dataDir / "remote_config.json") << "{ broken";

    std::ostringstream log;
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("e2e", std::make_shared<spdlog::sinks::ostream_sink_mt>(log)));
    std::string scene;
    {
        app::LaunchOptions options;
        options.headless = true;
        // 10 s of start-up time-out at 60 frames a second, and some.
        options.frames = 900;
        options.dataDir = dataDir.string();
        app::GameLauncher::Failure failure;
        auto game = app::GameLauncher::Create(options, failure);
        ASSERT_TRUE(game) << failure.message;
        EXPECT_EQ(game->Run(), 0);
        scene = game->Host().Scene().ActiveSceneName();
    }
    spdlog::set_default_logger(previous);
    EXPECT_EQ(scene, "menu") << log.str();
    EXPECT_NE(log.str().find("FetchComplete"), std::string::npos);
    // The server key of the settings never reaches the log.
    EXPECT_EQ(log.str().find("\"k\""), std::string::npos);
}

}  // namespace
