#pragma once

#include <filesystem>
#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "platform/IInterstitialAd.h"
#include "platform/IRemoteConfig.h"

namespace platform {

struct PlatformOptions {
    // The user's data folder; the remote-configuration override file is read from it.
    std::filesystem::path dataDir;
};

// The outside services of a run. Made before the global scope (start-up already needs
// remote configuration) and registered into it as instances.
struct PlatformServices {
    std::shared_ptr<IRemoteConfig> remoteConfig;
    // Null here: the game's paced interstitial comes with the ads services.
    std::shared_ptr<IInterstitialAd> interstitialAd;

    // The desktop stand-ins.
    static PlatformServices MakeLocal(const PlatformOptions& options);

    // Registers each service under its interface.
    void Install(engine::di::ContainerBuilder& builder) const;
};

}  // namespace platform
