#pragma once

#include <filesystem>
#include <memory>

#include "engine/host/AppEvent.h"
#include "engine/net/IWebClient.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tasks/TaskScheduler.h"
#include "platform/gameserver/EmbeddedGameServer.h"
#include "services/leaderboard/NakamaConfig.h"
#include "services/leaderboard/NakamaService.h"

namespace core {
class Data;
}

namespace services::leaderboard {

// The leaderboard of a run: the configured game server, or, with no host configured, the
// embedded one on 127.0.0.1 with its data in the data folder ("game_server.db") and a
// server key made for this run. Owns the server; outlives the service's tasks.
class LeaderboardBackend {
public:
    static constexpr const char* kServerFileName = "game_server.db";

    LeaderboardBackend(const NakamaConfig& config, const std::filesystem::path& dataDir, core::Data& data,
                       std::shared_ptr<engine::net::IWebClient> web, engine::tasks::TaskScheduler& scheduler);
    ~LeaderboardBackend();
    LeaderboardBackend(const LeaderboardBackend&) = delete;
    LeaderboardBackend& operator=(const LeaderboardBackend&) = delete;

    const std::shared_ptr<NakamaService>& Service() const { return service_; }
    // "NakamaServiceInitializer", the boot object's component that starts the first connection.
    // `waitForFirstConnection` false: start-up goes on once the attempt has started (headless).
    void RegisterComponents(engine::scene::ComponentRegistry& registry, engine::tasks::TaskScheduler& scheduler,
                            bool waitForFirstConnection = true);
    // Application focus and minimising, which stop and start the reconnection.
    void OnAppEvent(engine::host::AppEvent event);
    // Null when a server is configured or the embedded one could not start.
    platform::gameserver::EmbeddedGameServer* EmbeddedServer() const { return server_.get(); }

private:
    std::unique_ptr<platform::gameserver::EmbeddedGameServer> server_;
    std::shared_ptr<NakamaService> service_;
};

}  // namespace services::leaderboard
