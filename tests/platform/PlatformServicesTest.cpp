#include <gtest/gtest.h>

#include "engine/di/LifetimeScope.h"
#include "platform/PlatformServices.h"

namespace {

TEST(PlatformServicesTest, LocalStandInsAreRegisteredUnderTheirInterfaces) {
    const platform::PlatformServices services = platform::PlatformServices::MakeLocal({});
    engine::di::ContainerBuilder builder;
    services.Install(builder);
    std::shared_ptr<engine::di::LifetimeScope> scope = engine::di::LifetimeScope::Build(std::move(builder));

    std::shared_ptr<platform::IInterstitialAd> ad = scope->Resolve<platform::IInterstitialAd>();
    ASSERT_TRUE(ad);
    EXPECT_FALSE(ad->IsReady());
    bool closed = false;
    ad->Show("menu", [&] { closed = true; });
    EXPECT_FALSE(closed);
    EXPECT_EQ(scope->Resolve<platform::IRemoteConfig>(), services.remoteConfig);
    scope->Dispose();
}

}  // namespace
