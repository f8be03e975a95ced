/*
 * Builds the local services and registers those that are present in a container, skipping null
 * ones.
 */
#include "platform/PlatformServices.h"

#include "platform/LocalRemoteConfig.h"

namespace platform {

PlatformServices PlatformServices::MakeLocal(const PlatformOptions& options) {
    PlatformServices services;
    // An empty data folder gives an empty path, not a bare file name resolved against the working
    // directory.
    const std::filesystem::path overrideFile =
        options.dataDir.empty() ? std::filesystem::path{} : options.dataDir / LocalRemoteConfig::kOverrideFileName;
    services.remoteConfig = std::make_shared<LocalRemoteConfig>(overrideFile);
    return services;
}

void PlatformServices::Install(engine::di::ContainerBuilder& builder) const {
    if (remoteConfig) builder.RegisterInstance(remoteConfig);
    if (interstitialAd) builder.RegisterInstance(interstitialAd);
}

}  // namespace platform
