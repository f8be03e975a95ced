#pragma once

#include <memory>

#include "core/boot/IServiceInitializer.h"
#include "engine/events/Connection.h"
#include "engine/scene/Component.h"
#include "platform/IMediationSdk.h"

namespace services::ads {

// Starts the ad-mediation SDK with no ad-unit list (a second start does nothing) and is ready
// at once: the layer's provider loads the units when the SDK answers. Listens to the SDK's
// start-finished signal while enabled, and ignores it.
class ApplovinServiceInitializer : public engine::scene::Component, public core::boot::IServiceInitializer {
public:
    explicit ApplovinServiceInitializer(std::shared_ptr<platform::IMediationSdk> sdk) : sdk_(std::move(sdk)) {}

    bool IsInitialized() const override { return true; }
    void Initialize() override;

protected:
    void OnEnable() override;
    void OnDisable() override { started_.Disconnect(); }

private:
    std::shared_ptr<platform::IMediationSdk> sdk_;
    engine::Connection started_;
};

}  // namespace services::ads
