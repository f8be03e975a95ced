/*
 * Keeps a list of reminders in memory and mirrors it to storage as JSON. The list is loaded once
 * at construction, and each later change rewrites it whole. Update has to be called repeatedly
 * with the current time, as nothing here runs a timer. Fire times are compared in UTC, so entries
 * and clock may carry different offsets.
 */
#include "platform/notifications/LocalNotificationCenter.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace platform::notifications {

namespace {

using Json = nlohmann::json;
using engine::json::DateTime;

std::string Text(const Json& row, const char* name) {
    const auto it = row.find(name);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

LocalNotificationCenter::LocalNotificationCenter(Storage storage, std::shared_ptr<IDesktopNotifier> notifier)
    : storage_(std::move(storage)), notifier_(std::move(notifier)) {
    Load();
}

void LocalNotificationCenter::Initialize(const std::string& channelId, const std::string& channelName,
                                         const std::string& description) {
    channelId_ = channelId;
    spdlog::info("notifications: channel \"{}\" ({}: {})", channelId, channelName, description);
    if (!notifier_ || !notifier_->Available()) {
        spdlog::info("notifications: no desktop notification service; due reminders are logged and skipped");
    }
}

void LocalNotificationCenter::Load() {
    if (!storage_.load) return;
    // With exceptions turned off, unparsable text yields a discarded value, which is not an array,
    // so the list starts out empty.
    const Json list = Json::parse(storage_.load(), nullptr, false);
    if (!list.is_array()) return;
    for (const Json& row : list) {
        if (!row.is_object()) continue;
        const std::optional<DateTime> fire = DateTime::TryParseIso(Text(row, "FireTime"));
        // A row without a readable time could never come due, so it is dropped; the other rows
        // still load.
        if (!fire) continue;
        entries_.push_back({Text(row, "Channel"), Text(row, "Title"), Text(row, "Text"), Text(row, "SmallIconId"),
                            Text(row, "LargeIconId"), *fire});
    }
}

void LocalNotificationCenter::Persist() const {
    if (!storage_.save) return;
    Json list = Json::array();
    for (const ScheduledNotification& entry : entries_) {
        list.push_back(Json{{"Channel", entry.Channel},
                            {"Title", entry.Title},
                            {"Text", entry.Text},
                            {"SmallIconId", entry.SmallIconId},
                            {"LargeIconId", entry.LargeIconId},
                            {"FireTime", entry.FireTime.ToIsoString()}});
    }
    // Invalid UTF-8 in a title or text is replaced rather than making dump throw, so one bad
    // string cannot stop the save.
    storage_.save(list.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void LocalNotificationCenter::Schedule(ScheduledNotification notification) {
    entries_.push_back(std::move(notification));
    if (entries_.size() > kMaxEntries) {
        // Sorting happens only over the limit; below it entries stay in insertion order. With 65
        // entries the single earliest is erased, which may be the one just added.
        std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.FireTime.ToUniversalTime() < b.FireTime.ToUniversalTime();
        });
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(entries_.size() - kMaxEntries));
    }
    Persist();
}

void LocalNotificationCenter::Update(const DateTime& now) {
    const DateTime nowUtc = now.ToUniversalTime();
    std::vector<ScheduledNotification> due;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->FireTime.ToUniversalTime() <= nowUtc) {
            // Moving out is fine because the emptied entry is erased on the next line; erase
            // returns the iterator to go on from.
            due.push_back(std::move(*it));
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) return;
    // Saved before anything is shown, so a crash while showing cannot bring the same reminders
    // back at the next start. The price is that those not yet shown are lost.
    Persist();
    for (const ScheduledNotification& entry : due) {
        if (notifier_ && notifier_->Available() && notifier_->Show(entry.Title, entry.Text, entry.LargeIconId)) continue;
        spdlog::info("notifications: no notification service; skipped \"{}\"", entry.Title);
    }
}

}  // namespace platform::notifications
