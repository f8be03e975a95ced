#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/IMediationSdk.h"
#include "platform/IRemoteConfig.h"

namespace services::ads {

// What the three ad wrappers read from the run: bound once when the global scope is built,
// dropped by tests with AdsWrappers::Reset.
struct AdsWrapperContext {
    // Seconds since the application started, unaffected by the time scale.
    std::function<double()> realTime;
    std::function<bool()> tutorialActive;
    std::shared_ptr<platform::IRemoteConfig> remoteConfig;
    // The SDK's hidden and banner-loaded signals, the banner position and layout. May be null.
    std::shared_ptr<platform::IMediationSdk> sdk;
    std::function<void()> playSuccessSound;
    // Dots per inch of the screen; 0 or less when unknown.
    std::function<float()> screenDpi;
    // The banner ad unit (the same local id as the layer's banner unit).
    std::string bannerUnitId;
};

}  // namespace services::ads
