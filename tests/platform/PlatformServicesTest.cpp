/*
 * Builds a dependency scope from the local platform services and checks that the remote config
 * resolved by interface is the very object those services hold.
 */
#include <gtest/gtest.h>

#include "engine/di/LifetimeScope.h"
#include "platform/PlatformServices.h"

namespace {

TEST(PlatformServicesTest, LocalStandInsAreRegisteredUnderTheirInterfaces) {
    const platform::PlatformServices services = platform::PlatformServices::MakeLocal({});
    engine::di::ContainerBuilder builder;
    services.Install(builder);
    // The builder is moved away here, so everything must be installed before this line.
    std::shared_ptr<engine::di::LifetimeScope> scope = engine::di::LifetimeScope::Build(std::move(builder));

    // The interstitial is the ads services' own; the platform registers none.
    EXPECT_FALSE(scope->TryResolve<platform::IInterstitialAd>());
    EXPECT_EQ(scope->Resolve<platform::IRemoteConfig>(), services.remoteConfig);
    scope->Dispose();
}

}  // namespace
