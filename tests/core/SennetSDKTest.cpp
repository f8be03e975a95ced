/*
 * Exercises the SennetSDK facade and its modules on a store in memory and a hand-set wall clock,
 * so results depend on neither the machine's locale nor its time. The tests cover language choice
 * and its stored codes, time and time scale, the device flag, gameplay signals and the readiness
 * callbacks. They also pin down what the ad, achievement and audio modules answer when no real
 * service stands behind them.
 */
#include "core/SennetSDK.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace core {
namespace {

using sdk::Language;
using sdk::LanguageType;

class SennetSDKTest : public ::testing::Test {
protected:
    // Every SDK made in one test shares clock_ but gets its own empty store, so a stored language
    // does not carry over to the next one.
    SennetSDK Make(SennetSDK::Settings settings = {}) {
        return SennetSDK(engine::store::PreferenceStore::OpenInMemory(), clock_, settings);
    }

    std::shared_ptr<engine::ManualWallClock> wall_ = std::make_shared<engine::ManualWallClock>();
    // Built from wall_, so it has to be declared after it.
    engine::Clock clock_{wall_};
};

TEST_F(SennetSDKTest, LanguageFollowsTheDeviceUntilOneIsStored) {
    SennetSDK portuguese = Make({false, Language::SystemLanguageCodeFromLocale("pt_BR.UTF-8")});
    EXPECT_EQ(portuguese.Language().Current(), LanguageType::Portuguese);
    // Reading the language must not store it; otherwise a later change of the device language
    // would be ignored.
    EXPECT_FALSE(portuguese.Data().HasKey(Language::kLanguageKey));

    SennetSDK greek = Make({false, Language::SystemLanguageCodeFromLocale("el_GR.UTF-8")});
    // Greek is not among the supported languages, so English is used.
    EXPECT_EQ(greek.Language().Current(), LanguageType::English);

    greek.Language().SetCurrent(LanguageType::French);
    // What is stored is the system language code, 14 for French, not the value of the LanguageType
    // enumerator.
    EXPECT_EQ(greek.Data().GetInt(Language::kLanguageKey, -1), 14);
    EXPECT_EQ(greek.Language().Current(), LanguageType::French);
}

TEST_F(SennetSDKTest, LanguageCodesConvertByTheTable) {
    SennetSDK sdk = Make();
    // Each pair is checked both ways and then through the store, so the two conversions cannot
    // drift apart.
    const std::pair<int, LanguageType> table[] = {
        {10, LanguageType::English},   {30, LanguageType::Russian},    {22, LanguageType::Japanese},
        {6, LanguageType::Chinese},    {37, LanguageType::Turkish},    {42, LanguageType::Hindi},
        {23, LanguageType::Korean},    {28, LanguageType::Portuguese}, {20, LanguageType::Indonesian},
        {15, LanguageType::German},    {34, LanguageType::Spanish},    {21, LanguageType::Italian},
        {38, LanguageType::Ukrainian}, {27, LanguageType::Polish},     {14, LanguageType::French},
    };
    for (const auto& [code, language] : table) {
        EXPECT_EQ(Language::ToLanguageType(code), language) << code;
        EXPECT_EQ(Language::ToSystemLanguage(language), code) << code;
        sdk.Data().SetInt(Language::kLanguageKey, code);
        EXPECT_EQ(sdk.Language().Current(), language) << code;
    }
    EXPECT_EQ(Language::ToLanguageType(99), LanguageType::English);
    EXPECT_EQ(Language::ToLanguageType(-1), LanguageType::English);
    // A value outside the table is stored as 10, the English code, so the store does not receive a
    // code that cannot be read back.
    sdk.Language().SetCurrent(static_cast<LanguageType>(15));
    EXPECT_EQ(sdk.Data().GetInt(Language::kLanguageKey, -1), 10);
    EXPECT_EQ(Language::SystemLanguageCodeFromLocale("C.UTF-8"), 10);
    // Only the language part of the locale counts here: the region TW still gives the one Chinese
    // code, 6.
    EXPECT_EQ(Language::SystemLanguageCodeFromLocale("zh_TW.UTF-8"), 6);
    EXPECT_EQ(Language::SystemLanguageCodeFromLocale("uk_UA"), 38);
}

TEST_F(SennetSDKTest, TimeReadsTheWallClockAndDrivesTheClocksTimeScale) {
    using namespace std::chrono;
    wall_->Set(sys_days{year{2026} / March / 1} + 21h + 30min);
    // Five hours behind UTC, so 21:30 reads as 16:30; ten hours later the local date has moved on
    // to March 2.
    wall_->SetUtcOffsetSeconds(-5 * 3600);
    SennetSDK sdk = Make();
    EXPECT_EQ(sdk.Time().CurrentDate().ToIsoString(), "2026-03-01T16:30:00-05:00");
    wall_->Advance(hours(10));
    EXPECT_EQ(sdk.Time().CurrentDate().ToIsoString(), "2026-03-02T02:30:00-05:00");

    // The scale is checked in both directions, since the SDK and the clock must share one value
    // rather than keep copies.
    sdk.Time().SetScale(0.0f);
    EXPECT_EQ(clock_.TimeScale(), 0.0f);
    clock_.SetTimeScale(0.25f);
    EXPECT_EQ(sdk.Time().Scale(), 0.25f);
    // A frame of 0.04 s at scale 0.25 advances game time by 0.01 s.
    EXPECT_FLOAT_EQ(clock_.BeginFrame(0.04f), 0.01f);
}

TEST_F(SennetSDKTest, DeviceIsDesktopUnlessSetMobile) {
    SennetSDK desktop = Make();
    EXPECT_FALSE(desktop.Device().IsMobile());
    desktop.Device().SetIsMobile(true);
    EXPECT_TRUE(desktop.Device().IsMobile());
    EXPECT_TRUE(Make({true, Language::kEnglishCode}).Device().IsMobile());
}

TEST_F(SennetSDKTest, GameplaySignalsReachListeners) {
    SennetSDK sdk = Make();
    int started = 0;
    int stopped = 0;
    // Holds the connections for the length of the test, so the handlers stay attached while the
    // signals are raised.
    engine::ConnectionList connections;
    connections += sdk.Analytics().GameplayStarted.Connect([&] { ++started; });
    connections += sdk.Analytics().GameplayStopped.Connect([&] { ++stopped; });
    sdk.Analytics().GameplayStart();
    sdk.Analytics().GameplayStop();
    sdk.Analytics().GameplayStart();
    EXPECT_EQ(started, 2);
    EXPECT_EQ(stopped, 1);
}

TEST_F(SennetSDKTest, WaitForProvidersCallsEachCallbackOnceAndRaisesInitializedOnce) {
    SennetSDK sdk = Make();
    int raised = 0;
    engine::Connection listener = sdk.Initialized.Connect([&] { ++raised; });
    int first = 0;
    sdk.WaitForProviders([&] { ++first; });
    EXPECT_TRUE(sdk.IsInitialised());
    EXPECT_TRUE(sdk.Ads().IsInitialized());
    EXPECT_TRUE(sdk.Analytics().IsInitialized());
    // By now the SDK is ready, so this callback runs within the call and Initialized is not raised
    // again.
    int second = 0;
    sdk.WaitForProviders([&] { ++second; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(raised, 1);
    // The listener's connection is still in scope, so the count of zero shows that the SDK itself
    // drops the handlers after raising the signal.
    EXPECT_EQ(sdk.Initialized.HandlerCount(), 0u);
}

TEST_F(SennetSDKTest, WaitForProvidersCalledFromTheReadyCallbackRunsAtOnce) {
    SennetSDK sdk = Make();
    int nested = 0;
    // The inner call happens while the outer one is still delivering readiness. It must neither be
    // lost nor run twice, hence the exact count of 1.
    sdk.WaitForProviders([&] { sdk.WaitForProviders([&] { ++nested; }); });
    EXPECT_EQ(nested, 1);
    EXPECT_TRUE(sdk.IsInitialised());
    EXPECT_EQ(sdk.Initialized.HandlerCount(), 0u);
}

TEST_F(SennetSDKTest, InertModulesAnswerAtOnce) {
    SennetSDK sdk = Make();
    bool rewarded = false;
    int closes = 0;
    // Starts as true so that the false passed to the close callback is visible; closes counts the
    // calls of both ad kinds.
    bool closeResult = true;
    sdk.Ads().InvokeRewarded([&] { rewarded = true; }, [&](bool watched) { ++closes; closeResult = watched; }, [] {});
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(closeResult);
    sdk.Ads().InvokeInterstitial("menu", [&] { ++closes; });
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(sdk.Ads().IsRewardedReady());
    // Starts at -1 to tell an answered score of 0 from a callback that did not run. The
    // leaderboard callback below, by contrast, is not called at all.
    int score = -1;
    sdk.Achievements().GetScore("board", [&](int s) { score = s; });
    EXPECT_EQ(score, 0);
    bool boardCalled = false;
    sdk.Achievements().GetLeaderboard("board", [&](const sdk::Leaderboard&) { boardCalled = true; });
    EXPECT_FALSE(boardCalled);

    bool paused = false;
    engine::Connection pause = sdk.Audio().PauseChanged.Connect([&](bool p) { paused = p; });
    sdk.Audio().SetPause(true);
    EXPECT_TRUE(sdk.Audio().Pause());
    EXPECT_TRUE(paused);
}

TEST(PlayerScore, ValueEqualityAndTextForm) {
    const sdk::PlayerScore ann{"Ann", 2, 10, "u"};
    sdk::PlayerScore copy = ann;
    EXPECT_EQ(copy, ann);
    copy.score = 11;
    EXPECT_NE(copy, ann);
    EXPECT_EQ(ann.ToString(), "PlayerScore { displayName = Ann, position = 2, score = 10, profilePictureUrl = u }");
    EXPECT_EQ(sdk::Leaderboard{}.ToString(), "Leaderboard { players = [] }");
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ((sdk::Leaderboard{{ann}}), (sdk::Leaderboard{{ann}}));
    EXPECT_NE((sdk::Leaderboard{{ann}}), (sdk::Leaderboard{{ann, copy}}));
}

}  // namespace
}  // namespace core
