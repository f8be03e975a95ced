#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/boot/IServiceInitializer.h"
#include "engine/scene/Component.h"
#include "platform/IRemoteConfig.h"

namespace core::boot {

// Sets the in-code remote defaults, waits until `mayFetch` says so (the analytics provider
// of the remote-configuration vendor is ready, or it is disabled), then fetches and
// activates the remote values. Ready once the fetch has ended, successfully or not; a
// failed fetch leaves the defaults in force. After a successful fetch `onActivated` runs
// first (the ad wrappers read their pacing); what it throws is logged and start-up goes on.
// The defaults are set before the wait, so they hold even when start-up gives up on it.
class RemoteConfigServiceInitializer : public engine::scene::Component, public IServiceInitializer {
public:
    RemoteConfigServiceInitializer(std::shared_ptr<platform::IRemoteConfig> remoteConfig, nlohmann::json defaults,
                                   std::function<void()> onActivated = {}, std::function<bool()> mayFetch = {})
        : remoteConfig_(std::move(remoteConfig)),
          defaults_(std::move(defaults)),
          onActivated_(std::move(onActivated)),
          mayFetch_(std::move(mayFetch)) {}

    bool IsInitialized() const override { return initialized_; }
    void Initialize() override;
    bool IsWaitingForProvider() const { return waiting_; }

protected:
    void Update() override;

private:
    void Fetch();

    std::shared_ptr<platform::IRemoteConfig> remoteConfig_;
    nlohmann::json defaults_;
    std::function<void()> onActivated_;
    std::function<bool()> mayFetch_;
    bool initialized_ = false;
    bool started_ = false;
    bool waiting_ = false;
};

}  // namespace core::boot
