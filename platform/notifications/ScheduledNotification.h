#pragma once

#include <string>

#include "engine/json/DateTime.h"

namespace platform::notifications {

// One local notification waiting for its time (local time, no repetition).
struct ScheduledNotification {
    std::string Channel;
    std::string Title;
    std::string Text;
    std::string SmallIconId;
    std::string LargeIconId;
    engine::json::DateTime FireTime;
};

}  // namespace platform::notifications
