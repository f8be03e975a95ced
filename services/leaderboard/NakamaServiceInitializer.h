#pragma once

#include <memory>

#include "core/boot/IServiceInitializer.h"
#include "engine/scene/Component.h"
#include "engine/tasks/TaskScheduler.h"
#include "services/leaderboard/NakamaService.h"

namespace services::leaderboard {

// On the boot object: starts the leaderboard's first connection without waiting for it, and
// is ready once that attempt has ended, whether it connected or not. Headless runs count
// simulated frames that race the real network, so there it is ready as soon as the attempt
// has started (the connection goes on in the background).
class NakamaServiceInitializer : public engine::scene::Component, public core::boot::IServiceInitializer {
public:
    NakamaServiceInitializer(std::shared_ptr<NakamaService> service, engine::tasks::TaskScheduler* scheduler,
                             bool waitForFirstConnection = true)
        : service_(std::move(service)), scheduler_(scheduler), waitForFirstConnection_(waitForFirstConnection) {}

    bool IsInitialized() const override { return initialized_; }
    void Initialize() override;

private:
    static engine::tasks::Task<void> Connect(std::shared_ptr<NakamaService> service,
                                             engine::scene::ComponentHandle<NakamaServiceInitializer> self);

    std::shared_ptr<NakamaService> service_;
    engine::tasks::TaskScheduler* scheduler_;
    bool waitForFirstConnection_;
    bool initialized_ = false;
    bool started_ = false;
};

}  // namespace services::leaderboard
