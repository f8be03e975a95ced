#pragma once

#include <string>

namespace platform::notifications {

// Shows one notification on the desktop now. Available is false when there is no
// notification service (headless, no session bus); Show then does nothing.
class IDesktopNotifier {
public:
    virtual ~IDesktopNotifier() = default;
    virtual bool Available() const = 0;
    // False when the service refused it.
    virtual bool Show(const std::string& title, const std::string& text, const std::string& iconId) = 0;
};

}  // namespace platform::notifications
