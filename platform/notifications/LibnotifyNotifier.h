#pragma once

#include <string>

#include "platform/notifications/IDesktopNotifier.h"

namespace platform::notifications {

// Desktop notifications through libnotify on the session bus. Without a session bus (no
// DBUS_SESSION_BUS_ADDRESS, headless runs) it is unavailable and never touches D-Bus.
class LibnotifyNotifier final : public IDesktopNotifier {
public:
    explicit LibnotifyNotifier(std::string appName);
    ~LibnotifyNotifier() override;
    LibnotifyNotifier(const LibnotifyNotifier&) = delete;
    LibnotifyNotifier& operator=(const LibnotifyNotifier&) = delete;

    bool Available() const override { return available_; }
    bool Show(const std::string& title, const std::string& text, const std::string& iconId) override;

private:
    bool available_ = false;
};

}  // namespace platform::notifications
