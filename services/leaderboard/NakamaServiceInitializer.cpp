/*
 * Runs the first connection once, as a task that ends by raising the ready flag through a
 * component handle, also after a std::exception.
 */
#include "services/leaderboard/NakamaServiceInitializer.h"

#include <spdlog/spdlog.h>

namespace services::leaderboard {

void NakamaServiceInitializer::Initialize() {
    if (started_) return;
    // Set before the task starts, so a second call cannot open a second connection.
    started_ = true;
    if (!service_ || !scheduler_) {
        spdlog::error("Nakama: no leaderboard service; the game goes on offline");
        initialized_ = true;
        return;
    }
    scheduler_->Start(Connect(service_, HandleAs<NakamaServiceInitializer>()), "Nakama first connection");
    if (!waitForFirstConnection_) initialized_ = true;
}

engine::tasks::Task<void> NakamaServiceInitializer::Connect(std::shared_ptr<NakamaService> service,
                                                            engine::scene::ComponentHandle<NakamaServiceInitializer> self) {
    try {
        co_await service->InitializeAsync();
    } catch (const std::exception& e) {
        spdlog::error("Nakama: the first connection failed: {}", e.what());
    }
    // The handle gives null if the component was destroyed during the wait; the flag is then
    // skipped.
    if (NakamaServiceInitializer* initializer = self.Get()) initializer->initialized_ = true;
}

}  // namespace services::leaderboard
