#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/localization/LocalizedString.h"

namespace services::notifications {

struct NotificationTextConfig {
    core::localization::LocalizedString Title;
    core::localization::LocalizedString Message;
};

// One kind of notification: one of its texts is picked at random each time.
struct NotificationConfig {
    std::vector<NotificationTextConfig> RandomTexts;
    std::string LargeIconId = "general_large";
    std::string SmallIconId = "general_small";
};

// Designer data "notifications.json" under assets/config.
struct NotificationsConfig {
    static constexpr const char* kFileName = "notifications.json";

    std::string AndroidChannelId = "default";
    std::string AndroidChannelName = "Notifications";
    std::string AndroidChannelDescription = "Main notifications";
    NotificationConfig DailyRewardNotificationConfig;

    // "" when usable, else the field and what is wrong with it.
    std::string Validate() const;
    // The file's values over the defaults; a missing or broken file, or one that does not
    // validate, gives the defaults (logged).
    static NotificationsConfig Load(const std::filesystem::path& configDir);
};

}  // namespace services::notifications
