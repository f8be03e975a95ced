/*
 * Sets up libnotify only if a session bus address is present, and remembers whether that worked.
 * Showing and teardown both depend on that one flag.
 */
#include "platform/notifications/LibnotifyNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>

namespace platform::notifications {

LibnotifyNotifier::LibnotifyNotifier(std::string appName) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) return;
    available_ = notify_init(appName.c_str());
}

LibnotifyNotifier::~LibnotifyNotifier() {
    if (available_) notify_uninit();
}

bool LibnotifyNotifier::Show(const std::string& title, const std::string& text, const std::string& iconId) {
    if (!available_) return false;
    NotifyNotification* notification = notify_notification_new(title.c_str(), text.c_str(), iconId.c_str());
    if (!notification) return false;
    GError* error = nullptr;
    const gboolean shown = notify_notification_show(notification, &error);
    if (error) g_error_free(error);
    // Gives up the reference obtained from notify_notification_new, whether or not showing
    // succeeded.
    g_object_unref(G_OBJECT(notification));
    return shown;
}

}  // namespace platform::notifications
