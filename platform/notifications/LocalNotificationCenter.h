#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/DateTime.h"
#include "platform/notifications/IDesktopNotifier.h"
#include "platform/notifications/ScheduledNotification.h"

namespace platform::notifications {

// The desktop stand-in for the device's local notifications. Scheduled entries are kept in
// the save store (as one JSON list, through `load` and `save`) and survive restarts; while
// the game runs, Update shows each entry that is due once and removes it. With no
// notification service a due entry is logged and skipped (removed too). Posting is always
// allowed. Main thread only.
class LocalNotificationCenter {
public:
    static constexpr const char* kSaveKey = "LocalNotifications";
    // At most this many entries are kept; scheduling more drops the earliest-due ones.
    static constexpr std::size_t kMaxEntries = 64;

    struct Storage {
        std::function<std::string()> load;
        std::function<void(const std::string&)> save;
    };

    LocalNotificationCenter(Storage storage, std::shared_ptr<IDesktopNotifier> notifier);

    void Initialize(const std::string& channelId, const std::string& channelName, const std::string& description);
    bool HasPostPermission() const { return true; }
    void Schedule(ScheduledNotification notification);
    // Shows what is due at `now` (compared as UTC instants).
    void Update(const engine::json::DateTime& now);

    const std::vector<ScheduledNotification>& Scheduled() const { return entries_; }
    const std::string& ChannelId() const { return channelId_; }

private:
    void Load();
    void Persist() const;

    Storage storage_;
    std::shared_ptr<IDesktopNotifier> notifier_;
    std::vector<ScheduledNotification> entries_;
    std::string channelId_;
};

}  // namespace platform::notifications
