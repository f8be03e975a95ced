/*
 * Picks a text and a language for each request from the bus and hands the finished notification to
 * the centre, while Tick gives the centre the current time.
 */
#include "services/notifications/NotificationsController.h"

#include <spdlog/spdlog.h>

namespace services::notifications {

NotificationsController::NotificationsController(
    std::shared_ptr<const NotificationsConfig> config, std::shared_ptr<NotificationsEventBus> bus,
    std::shared_ptr<platform::notifications::LocalNotificationCenter> center,
    std::shared_ptr<core::sdk::Language> language, std::shared_ptr<core::utilities::RandomSource> random,
    std::shared_ptr<engine::IWallClock> wall)
    : config_(std::move(config)),
      bus_(std::move(bus)),
      center_(std::move(center)),
      language_(std::move(language)),
      random_(std::move(random)),
      wall_(std::move(wall)) {
    if (bus_) {
        // The handler captures this, so a copied or moved controller would leave it pointing at
        // the old object.
        request_ = bus_->NotificationRequest.Connect(
            [this](const NotificationConfig& kind, const engine::json::DateTime& fireTime) {
                SendNotification(kind, fireTime);
            });
    }
}

void NotificationsController::SendNotification(const NotificationConfig& kind, const engine::json::DateTime& fireTime) {
    // Requests that arrive while notifications are off are dropped, not kept for later.
    if (!bus_ || !bus_->NotificationsEnabled() || !center_ || !config_) return;
    if (kind.RandomTexts.empty()) {
        spdlog::warn("notifications: a notification kind has no texts; nothing scheduled");
        return;
    }
    const int last = static_cast<int>(kind.RandomTexts.size()) - 1;
    // With three texts the bounds are 0 and 2; without a random source the first text is used. The
    // empty list was refused above, so index 0 exists.
    const NotificationTextConfig& text = kind.RandomTexts[static_cast<std::size_t>(random_ ? random_->Range(0, last) : 0)];
    const core::sdk::LanguageType language = language_ ? language_->Current() : core::sdk::LanguageType::English;
    // The small icon goes before the large one; both are strings, so a swap would compile.
    center_->Schedule({config_->AndroidChannelId, text.Title.Value(language), text.Message.Value(language),
                       kind.SmallIconId, kind.LargeIconId, fireTime});
}

void NotificationsController::Tick() {
    if (center_ && wall_) center_->Update(engine::json::DateTime::UtcNow(*wall_));
}

}  // namespace services::notifications
