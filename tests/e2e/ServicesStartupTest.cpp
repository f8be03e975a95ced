#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

// A loopback port that takes connections and never answers them: a rate feed that hangs.
class SilentListener {
public:
    SilentListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A headless start-up in which every outside service fails: the configured game server is
// unreachable, the remote-configuration fetch fails, there is no notification service, and
// the configured rate feed hangs on its first address and refuses on its second. The game
// still reaches the menu within start-up's time-outs.
TEST(ServicesStartup, EveryServiceFailingStillReachesTheMenu) {
    const fs::path dataDir = fs::path(CP_TEST_BINARY_DIR) / "data_services_failing";
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    // Port 9 (discard) on loopback refuses; nothing leaves the machine.
    std::ofstream(dataDir / "nakama.json") << R"({"Scheme":"http","Host":"127.0.0.1","Port":9,"ServerKey":"k"})";
    std::ofstream(dataDir / "remote_config.json") << "{ broken";
    SilentListener hanging;
    ASSERT_GT(hanging.Port(), 0);
    std::ofstream(dataDir / "ads_settings.json")
        << R"({"AnalyticsSettings":{"UsdRateUris":["https://127.0.0.1:)" << hanging.Port()
        << R"(/v1/currencies/usd.json","https://127.0.0.1:9/v1/currencies/usd.json"]}})";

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
