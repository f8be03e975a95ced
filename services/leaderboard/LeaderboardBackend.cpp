/*
 * Chooses the game server for the run, builds the client and the service on top of it, and passes
 * application events to the service. The constructor settles the address and the key first, since
 * the client takes both. Destruction goes the other way: the service is disposed before the local
 * server stops.
 */
#include "services/leaderboard/LeaderboardBackend.h"

#include <spdlog/spdlog.h>

#include "platform/Uuid.h"
#include "services/leaderboard/DeviceId.h"
#include "services/leaderboard/NakamaServiceInitializer.h"

namespace services::leaderboard {

LeaderboardBackend::LeaderboardBackend(const NakamaConfig& config, const std::filesystem::path& dataDir,
                                       core::Data& data, std::shared_ptr<engine::net::IWebClient> web,
                                       engine::tasks::TaskScheduler& scheduler) {
    std::string baseUrl;
    std::string serverKey;
    if (config.HasHost()) {
        baseUrl = config.BaseUrl();
        serverKey = config.ServerKey;
        spdlog::info("leaderboard: using the configured game server");
    } else {
        // The same random key goes to the local server and to the client, so the two match for
        // this run without any configuration.
        serverKey = platform::MakeUuidV4();
        platform::gameserver::EmbeddedGameServerOptions options;
        options.dataFile = dataDir.empty() ? std::filesystem::path{} : dataDir / kServerFileName;
        options.serverKey = serverKey;
        try {
            server_ = std::make_unique<platform::gameserver::EmbeddedGameServer>(std::move(options));
            // A false result and an exception both end with an empty server_, which the code below
            // and the destructor test.
            if (!server_->Start()) server_.reset();
        } catch (const std::exception& e) {
            spdlog::error("leaderboard: the local game server cannot start: {}", e.what());
            server_.reset();
        }
        // Without a server the address stays empty and every call fails as unreachable.
        if (server_) {
            // The port is read from the server after it has started instead of being fixed here.
            baseUrl = "http://127.0.0.1:" + std::to_string(server_->Port());
            spdlog::info("leaderboard: local game server on 127.0.0.1:{}", server_->Port());
        }
    }
    auto client = std::make_shared<NakamaClient>(std::move(baseUrl), std::move(serverKey), std::move(web), scheduler);
    service_ = std::make_shared<NakamaService>(std::move(client), DeviceId::LoadOrCreate(data), scheduler);
}

void LeaderboardBackend::RegisterComponents(engine::scene::ComponentRegistry& registry,
                                            engine::tasks::TaskScheduler& scheduler, bool waitForFirstConnection) {
    registry.Register("NakamaServiceInitializer",
                      [service = service_, scheduler = &scheduler, waitForFirstConnection](
                          engine::scene::GameObject& owner, const nlohmann::json&) -> engine::scene::Component& {
                          return owner.AddComponent<NakamaServiceInitializer>(service, scheduler,
                                                                              waitForFirstConnection);
                      });
}

void LeaderboardBackend::OnAppEvent(engine::host::AppEvent event) {
    // Focus and minimising are reported separately, since a window can lose focus without being
    // minimised. Quitting needs nothing here because the destructor does the clean-up.
    switch (event) {
        case engine::host::AppEvent::FocusLost:
            service_->OnApplicationFocus(false);
            break;
        case engine::host::AppEvent::FocusGained:
            service_->OnApplicationFocus(true);
            break;
        case engine::host::AppEvent::Minimized:
            service_->OnApplicationPause(true);
            break;
        case engine::host::AppEvent::Restored:
            service_->OnApplicationPause(false);
            break;
        case engine::host::AppEvent::Quitting:
            break;
    }
}

LeaderboardBackend::~LeaderboardBackend() {
    // Disposed explicitly because others, such as the registered component factory, may still
    // share the service, so releasing this reference might not end it.
    if (service_) service_->Dispose();
    if (server_) server_->Stop();
}

}  // namespace services::leaderboard
