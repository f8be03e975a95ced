#pragma once

#include <memory>

#include "core/boot/IServiceInitializer.h"
#include "engine/scene/Component.h"
#include "platform/notifications/LocalNotificationCenter.h"
#include "services/notifications/NotificationsConfig.h"

namespace services::notifications {

// On the boot object: sets up the game's channel. Posting is already allowed on the
// desktop, so it is ready at once and never asks the player.
class NotificationsServiceInitializer : public engine::scene::Component, public core::boot::IServiceInitializer {
public:
    NotificationsServiceInitializer(std::shared_ptr<const NotificationsConfig> config,
                                    std::shared_ptr<platform::notifications::LocalNotificationCenter> center)
        : config_(std::move(config)), center_(std::move(center)) {}

    bool IsInitialized() const override { return initialized_; }
    void Initialize() override;

private:
    std::shared_ptr<const NotificationsConfig> config_;
    std::shared_ptr<platform::notifications::LocalNotificationCenter> center_;
    bool initialized_ = false;
};

}  // namespace services::notifications
