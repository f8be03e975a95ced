#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "core/boot/IServiceInitializer.h"
#include "engine/scene/Component.h"
#include "platform/IRemoteConfig.h"

namespace core::boot {

// Sets the in-code remote defaults, then fetches and activates the remote values. Ready
// once the fetch has ended, successfully or not; a failed fetch leaves the defaults in
// force.
class RemoteConfigServiceInitializer : public engine::scene::Component, public IServiceInitializer {
public:
    RemoteConfigServiceInitializer(std::shared_ptr<platform::IRemoteConfig> remoteConfig, nlohmann::json defaults)
        : remoteConfig_(std::move(remoteConfig)), defaults_(std::move(defaults)) {}

    bool IsInitialized() const override { return initialized_; }
    void Initialize() override;

private:
    std::shared_ptr<platform::IRemoteConfig> remoteConfig_;
    nlohmann::json defaults_;
    bool initialized_ = false;
    bool started_ = false;
};

}  // namespace core::boot
