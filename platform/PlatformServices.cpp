#include "platform/PlatformServices.h"

#include "platform/AnalyticsRecorder.h"
#include "platform/LocalRemoteConfig.h"
#include "platform/NeverReadyInterstitialAd.h"
#include "platform/NeverReadyRewardedAd.h"

namespace platform {

PlatformServices PlatformServices::MakeLocal(const PlatformOptions& options) {
    PlatformServices services;
    const std::filesystem::path overrideFile =
        options.dataDir.empty() ? std::filesystem::path{} : options.dataDir / LocalRemoteConfig::kOverrideFileName;
    services.remoteConfig = std::make_shared<LocalRemoteConfig>(overrideFile);
    services.interstitialAd = std::make_shared<NeverReadyInterstitialAd>();
    services.rewardedAd = std::make_shared<NeverReadyRewardedAd>();
    services.analytics = std::make_shared<AnalyticsRecorder>();
    return services;
}

void PlatformServices::Install(engine::di::ContainerBuilder& builder) const {
    if (remoteConfig) builder.RegisterInstance(remoteConfig);
    if (interstitialAd) builder.RegisterInstance(interstitialAd);
    if (rewardedAd) builder.RegisterInstance(rewardedAd);
    if (analytics) builder.RegisterInstance(analytics);
}

}  // namespace platform
