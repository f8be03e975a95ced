#pragma once

#include <memory>

#include "engine/events/Event.h"
#include "engine/json/DateTime.h"
#include "platform/IRemoteConfig.h"
#include "services/notifications/NotificationsConfig.h"

namespace services::notifications {

// Where features ask for a notification at a time. "push_enabled" is read once, when the
// bus is built, so a change on the server counts from the next start.
class NotificationsEventBus {
public:
    static constexpr const char* kPushEnabledKey = "push_enabled";

    NotificationsEventBus(std::shared_ptr<const NotificationsConfig> config,
                          std::shared_ptr<platform::IRemoteConfig> remoteConfig);

    bool NotificationsEnabled() const { return enabled_; }
    // The daily-reward reminder at `fireTime` (local time).
    void SendDailyRewardNotification(const engine::json::DateTime& fireTime);

    engine::Event<const NotificationConfig&, const engine::json::DateTime&> NotificationRequest;

private:
    std::shared_ptr<const NotificationsConfig> config_;
    bool enabled_ = false;
};

}  // namespace services::notifications
