#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/boot/IServiceInitializer.h"
#include "engine/scene/Component.h"
#include "platform/IRemoteConfig.h"

namespace core::boot {

// Sets the in-code remote defaults, then fetches and activates the remote values. Ready
// once the fetch has ended, successfully or not; a failed fetch leaves the defaults in
// force. After a successful fetch `onActivated` runs first (the ad wrappers read their
// pacing); what it throws is logged and start-up goes on.
class RemoteConfigServiceInitializer : public engine::scene::Component, public IServiceInitializer {
public:
    RemoteConfigServiceInitializer(std::shared_ptr<platform::IRemoteConfig> remoteConfig, nlohmann::json defaults,
                                   std::function<void()> onActivated = {})
        : remoteConfig_(std::move(remoteConfig)), defaults_(std::move(defaults)), onActivated_(std::move(onActivated)) {}

    bool IsInitialized() const override { return initialized_; }
    void Initialize() override;

private:
    std::shared_ptr<platform::IRemoteConfig> remoteConfig_;
    nlohmann::json defaults_;
    std::function<void()> onActivated_;
    bool initialized_ = false;
    bool started_ = false;
};

}  // namespace core::boot
