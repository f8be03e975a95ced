#include "services/notifications/NotificationsServiceInitializer.h"

#include <spdlog/spdlog.h>

namespace services::notifications {

void NotificationsServiceInitializer::Initialize() {
    if (initialized_) return;
    if (center_ && config_) {
        center_->Initialize(config_->AndroidChannelId, config_->AndroidChannelName, config_->AndroidChannelDescription);
    }
    // The permission routine's first step: posting is allowed, so ready without asking.
    if (center_ && !center_->HasPostPermission()) spdlog::info("notifications: posting is not allowed");
    initialized_ = true;
}

}  // namespace services::notifications
