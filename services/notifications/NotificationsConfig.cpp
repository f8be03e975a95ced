/*
 * Reads the notification settings from JSON into a struct that already holds the defaults, so a
 * missing field or one of the wrong type keeps its default. Load opens the file, fills the struct
 * through the small readers and ends with Validate, which decides between the values read and the
 * plain defaults.
 */
#include "services/notifications/NotificationsConfig.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace services::notifications {

namespace {

using Json = nlohmann::json;

// A present but empty string does overwrite the target, which is how an empty AndroidChannelId can
// reach Validate.
void ReadText(const Json& object, const char* name, std::string& target) {
    if (auto it = object.find(name); it != object.end() && it->is_string()) target = it->get<std::string>();
}

// A language that is absent stays empty here and is refused later by Validate.
core::localization::LocalizedString ReadLocalized(const Json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_object()) return {};
    std::string ru, en, de, fr;
    ReadText(*it, "ru", ru);
    ReadText(*it, "en", en);
    ReadText(*it, "de", de);
    ReadText(*it, "fr", fr);
    // All four are strings, so a changed order would still compile and mix up the languages.
    return {ru, en, de, fr};
}

NotificationConfig ReadKind(const Json& object) {
    NotificationConfig kind;
    // Gives the default icons and no texts.
    if (!object.is_object()) return kind;
    ReadText(object, "LargeIconId", kind.LargeIconId);
    ReadText(object, "SmallIconId", kind.SmallIconId);
    if (auto it = object.find("RandomTexts"); it != object.end() && it->is_array()) {
        for (const Json& row : *it) {
            // Rows that are not objects are dropped, so the index in a Validate message counts the
            // kept rows: in [{..}, 5, {..}] the last one is RandomTexts[1].
            if (row.is_object()) kind.RandomTexts.push_back({ReadLocalized(row, "Title"), ReadLocalized(row, "Message")});
        }
    }
    return kind;
}

}  // namespace

// Stops at the first problem. An empty RandomTexts list passes, and SendNotification then warns
// and schedules nothing.
std::string NotificationsConfig::Validate() const {
    if (AndroidChannelId.empty()) return "AndroidChannelId must not be empty";
    const NotificationConfig& daily = DailyRewardNotificationConfig;
    for (std::size_t i = 0; i < daily.RandomTexts.size(); ++i) {
        const NotificationTextConfig& text = daily.RandomTexts[i];
        for (const auto* value : {&text.Title, &text.Message}) {
            if (value->Ru().empty() || value->En().empty() || value->De().empty() || value->Fr().empty()) {
                return "DailyRewardNotificationConfig.RandomTexts[" + std::to_string(i) +
                       "] needs a title and a message in ru, en, de and fr";
            }
        }
    }
    return {};
}

NotificationsConfig NotificationsConfig::Load(const std::filesystem::path& configDir) {
    NotificationsConfig config;
    const std::filesystem::path file = configDir / kFileName;
    std::ifstream in(file);
    if (!in) {
        spdlog::warn("notifications: {} is missing; the in-code defaults are used", file.string());
        return config;
    }
    const Json document = Json::parse(in, nullptr, false);
    if (!document.is_object()) {
        spdlog::error("notifications: {} is not a JSON object; the in-code defaults are used", file.string());
        return config;
    }
    // Filled apart from config, so a file that fails validation leaves no half-applied values.
    NotificationsConfig read;
    ReadText(document, "AndroidChannelId", read.AndroidChannelId);
    ReadText(document, "AndroidChannelName", read.AndroidChannelName);
    ReadText(document, "AndroidChannelDescription", read.AndroidChannelDescription);
    if (auto it = document.find("DailyRewardNotificationConfig"); it != document.end()) {
        read.DailyRewardNotificationConfig = ReadKind(*it);
    }
    if (const std::string problem = read.Validate(); !problem.empty()) {
        spdlog::error("notifications: {}: {}; the in-code defaults are used", file.string(), problem);
        return config;
    }
    return read;
}

}  // namespace services::notifications
