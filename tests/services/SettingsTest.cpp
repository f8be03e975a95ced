/*
 * Tests how the settings are read: from the shipped asset, from a path that does not exist, and
 * from JSON with bad members. Reading does not fail outright; a member that cannot be used keeps
 * its in-code default and leaves a warning.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "services/kalden/Settings.h"

namespace {

TEST(SettingsTest, TheShippedAssetReadsCleanlyWithTheGamesDefaults) {
    // CP_ASSETS_DIR must be defined by the build as a string literal.
    const kalden::Settings s = kalden::Settings::Load(std::string(CP_ASSETS_DIR) + "/config/KaldenMasterSettings.json");
    EXPECT_TRUE(s.Validate().empty());
    EXPECT_FALSE(s.AdsSettings.ShowBannerOnStart);
    EXPECT_EQ(s.AdsSettings.AppLovin.RewardedId.Android, "local_reward");
    EXPECT_TRUE(s.AdsSettings.AppLovin.SdkKey.empty()) << "no key ships with the game";
    EXPECT_TRUE(s.AdsSettings.PingEndpoint.empty());
    EXPECT_EQ(s.AnalyticsSettings.LoggedProviders, 0);
}

TEST(SettingsTest, AMissingAssetGivesTheInCodeDefaults) {
    const kalden::Settings s = kalden::Settings::Load("/nonexistent/KaldenMasterSettings.json");
    EXPECT_EQ(s.AdsSettings.InterCooldown, 60);
    // The shipped asset turns this off, so true shows that the value came from the code.
    EXPECT_TRUE(s.AdsSettings.ShowBannerOnStart);
}

TEST(SettingsTest, WrongTypedAndOutOfRangeMembersKeepTheirDefaultsAndAreNamed) {
    std::vector<std::string> warnings;
    const kalden::Settings s = kalden::Settings::FromJson(
        nlohmann::json::parse(R"({"AdsSettings": {"InterCooldown": "60", "BannerPosition": 3,
            "PingNetworkCooldown": 0, "AppLovin": {"BannerPosition": 12, "AutoLoad": ["Banner", "Nope"]}}})"),
        warnings);
    // The rejected text "60" equals the default, so this check alone cannot tell a refusal from a
    // conversion; the warning checked below can.
    EXPECT_EQ(s.AdsSettings.InterCooldown, 60);
    EXPECT_EQ(s.AdsSettings.PingNetworkCooldown, 5);
    EXPECT_EQ(s.AdsSettings.AppLovin.BannerPosition, 7);
    // One unknown name rejects the whole list: the four defaults stay, instead of the single valid
    // "Banner".
    EXPECT_EQ(s.AdsSettings.AppLovin.AutoLoad.size(), 4u);
    // Looks for the name anywhere in a warning, so the wording may change. Nested members are
    // sought with their AppLovin prefix, since AdsSettings has a BannerPosition in this input too.
    auto named = [&](const std::string& field) {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&](const std::string& w) { return w.find(field) != std::string::npos; });
    };
    EXPECT_TRUE(named("InterCooldown"));
    EXPECT_TRUE(named("PingNetworkCooldown"));
    EXPECT_TRUE(named("AppLovin.BannerPosition"));
    EXPECT_TRUE(named("AppLovin.AutoLoad"));
}

}  // namespace
