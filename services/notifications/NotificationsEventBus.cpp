/*
 * Forwards a fire time together with the configured daily-reward kind; the enabled flag is left
 * for the receiver to check.
 */
#include "services/notifications/NotificationsEventBus.h"

namespace services::notifications {

// Without a remote config, notifications stay disabled.
NotificationsEventBus::NotificationsEventBus(std::shared_ptr<const NotificationsConfig> config,
                                             std::shared_ptr<platform::IRemoteConfig> remoteConfig)
    : config_(std::move(config)), enabled_(remoteConfig && remoteConfig->GetBool(kPushEnabledKey)) {}

void NotificationsEventBus::SendDailyRewardNotification(const engine::json::DateTime& fireTime) {
    // With no handler connected the request is lost, not queued.
    if (!config_ || NotificationRequest.HandlerCount() == 0) return;
    NotificationRequest.Invoke(config_->DailyRewardNotificationConfig, fireTime);
}

}  // namespace services::notifications
