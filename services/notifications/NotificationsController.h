#pragma once

#include <memory>

#include "core/sdk/Language.h"
#include "core/utilities/RandomSource.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/loop/WallClock.h"
#include "platform/notifications/LocalNotificationCenter.h"
#include "services/notifications/NotificationsEventBus.h"

namespace services::notifications {

// Turns notification requests into scheduled local notifications on the game's channel, in
// the language of the moment, and lets the centre show what is due each frame.
class NotificationsController : public engine::di::ITickable {
public:
    NotificationsController(std::shared_ptr<const NotificationsConfig> config,
                            std::shared_ptr<NotificationsEventBus> bus,
                            std::shared_ptr<platform::notifications::LocalNotificationCenter> center,
                            std::shared_ptr<core::sdk::Language> language,
                            std::shared_ptr<core::utilities::RandomSource> random,
                            std::shared_ptr<engine::IWallClock> wall);

    // Nothing while "push_enabled" is false; a kind without texts warns and schedules nothing.
    void SendNotification(const NotificationConfig& config, const engine::json::DateTime& fireTime);
    void Tick() override;

private:
    std::shared_ptr<const NotificationsConfig> config_;
    std::shared_ptr<NotificationsEventBus> bus_;
    std::shared_ptr<platform::notifications::LocalNotificationCenter> center_;
    std::shared_ptr<core::sdk::Language> language_;
    std::shared_ptr<core::utilities::RandomSource> random_;
    std::shared_ptr<engine::IWallClock> wall_;
    engine::Connection request_;
};

}  // namespace services::notifications
