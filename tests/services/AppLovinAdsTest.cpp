/*
 * Runs the ads provider against a scripted local mediation network and checks callbacks, signals,
 * revenue data and load requests. A test fills in a script, calls Start, waits until an ad kind is
 * loaded, shows it and then steps frames by hand. Time moves through the layer fixture, so results
 * that are due a frame later can be checked before and after that frame. The fixture's signal
 * handlers collect completions, revenue and banner states into lists that the tests compare at the
 * end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <limits>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "services/kalden/Ads.h"
#include "tests/services/LayerFixture.h"

namespace {

using kalden::AdType;
using platform::ShowOutcome;

// Start is called by each test rather than from SetUp, because the script, version and settings
// differ and must be known when the layer comes up.
class AppLovinAdsTest : public ::testing::Test {
protected:
    void Start(platform::LocalMediationScript script = {}, std::string version = "1.4.2.7",
               kalden::AdsSettings settings = test::LayerFixture::LocalSettings()) {
        // The provider is read from the layer only after this call, and the handlers are connected
        // after it too, so a signal fired during the start itself would not be recorded.
        layer_.Start(settings, script, version);
        kalden::IAdsProvider& p = *layer_.provider;
        connections_.Add(p.OnAdCompleted.Connect([this](AdType t, const std::string& placement) {
            completed_.push_back(std::string(kalden::AdTypeName(t)) + ":" + placement);
        }));
        connections_.Add(p.OnAdRevenue.Connect([this](AdType, const kalden::AdRevenueData& d) { revenue_.push_back(d); }));
        connections_.Add(p.OnBannerState.Connect([this](bool visible) { bannerStates_.push_back(visible); }));
    }
    // Steps the layer until the ad kind is ready. Tests wrap it in ASSERT_TRUE so that a load that
    // never arrives stops the test here and is not mistaken for a failed show.
    bool Loaded(AdType type) {
        return layer_.RunUntil([&] { return layer_.provider->IsAdReady(type); });
    }

    test::LayerFixture layer_;
    // Declared after layer_, so it is destroyed before it: members go in reverse order of
    // declaration.
    engine::ConnectionList connections_;
    // Entries have the form type:placement, for example "AppOpen:appopen", so one comparison
    // covers kind, placement and count.
    std::vector<std::string> completed_;
    std::vector<kalden::AdRevenueData> revenue_;
    std::vector<bool> bannerStates_;
};

struct PlacementCase {
    std::string version;
    std::string placement;
    std::string sentToNetwork;
    std::string inRevenue;
};

class PlacementTest : public AppLovinAdsTest, public ::testing::WithParamInterface<PlacementCase> {};

// The placement travels out and back: the provider adds "_" and the version when showing, and
// takes the suffix off again when the network reports revenue. Both ends are checked, the first
// through the SDK's list of shown placements and the second through the revenue signal.
TEST_P(PlacementTest, TheVersionSuffixGoesToTheNetworkAndOnlyFourPartsComeOffAgain) {
    const PlacementCase& c = GetParam();
    platform::LocalMediationScript script;
    script.defaultOutcome = ShowOutcome::WatchToEnd;
    // Kept short so that the ad has ended and its revenue has been reported within the 30 frames
    // stepped below.
    script.adDurationSeconds = 0.1f;
    script.revenuePerImpression = 0.02;
    Start(script, c.version);
    ASSERT_TRUE(Loaded(AdType::Interstitial));
    layer_.provider->ShowInterstitial(nullptr, c.placement);
    layer_.Frames(30);
    ASSERT_EQ(layer_.sdk->ShownPlacements().size(), 1u);
    EXPECT_EQ(layer_.sdk->ShownPlacements()[0], c.sentToNetwork);
    ASSERT_EQ(revenue_.size(), 1u);
    EXPECT_EQ(revenue_[0].Placement, c.inRevenue);
    EXPECT_EQ(revenue_[0].Currency, "USD");
    EXPECT_DOUBLE_EQ(revenue_[0].AdRevenue, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Placements, PlacementTest,
                         ::testing::Values(PlacementCase{"1.4.2.7", "menu", "menu_1.4.2.7", "menu"},
                                           PlacementCase{"1.4.2", "menu", "menu_1.4.2", "menu_1.4.2"},
                                           PlacementCase{"1.4.2.7", "", "", ""}));

// The results are a list, not a single bool, so a callback that ran twice or not at all fails as
// well. The completions field counts entries from the OnAdCompleted signal, which is expected only
// for an ad watched to its end.
struct RewardedCase {
    const char* label;
    ShowOutcome outcome;
    std::vector<bool> results;
    std::size_t completions;
};

class RewardedResultTest : public AppLovinAdsTest, public ::testing::WithParamInterface<RewardedCase> {};

// Pins both the number of results and their timing: the callback must not run in the frame in
// which the network signals that the ad is hidden.
TEST_P(RewardedResultTest, OneResultAFrameAfterTheHiddenSignal) {
    const RewardedCase& c = GetParam();
    platform::LocalMediationScript script;
    script.defaultOutcome = c.outcome;
    script.adDurationSeconds = 0.5f;
    // Shorter than the ad's 0.5 seconds, so the early-close outcome ends the ad before it would
    // finish by itself.
    script.earlyCloseSeconds = 0.1f;
    Start(script);
    ASSERT_TRUE(Loaded(AdType::Rewarded));
    std::vector<bool> results;
    bool hiddenSeen = false;
    bool resultInHiddenFrame = false;
    engine::Connection hidden = layer_.sdk->AdHidden.Connect(
        [&](platform::MediationAdKind, const std::string&, const platform::MediationAdInfo&) { hiddenSeen = true; });
    layer_.provider->ShowRewarded(
        [&](bool r) {
            results.push_back(r);
            // Catches a result delivered after the hidden signal while the network still counts
            // the ad as showing.
            if (hiddenSeen && layer_.sdk->IsShowing()) resultInHiddenFrame = true;
        },
        "menu_money");
    // Runs a fixed number of frames instead of stopping at the first result, so a late second
    // result would still be noticed.
    for (int i = 0; i < 120; ++i) {
        // Sampling the flag before the frame identifies the one frame in which the signal fires;
        // if it never fires, the check inside is not reached.
        const bool hiddenBefore = hiddenSeen;
        layer_.Frame();
        // The network's hidden signal comes after the layer's update: the result never lands in its frame.
        if (!hiddenBefore && hiddenSeen) {
            EXPECT_TRUE(results.empty());
        }
    }
    EXPECT_FALSE(resultInHiddenFrame);
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(completed_.size(), c.completions);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedResultTest,
    ::testing::Values(RewardedCase{"watched", ShowOutcome::WatchToEnd, {true}, 1},
                      RewardedCase{"closed_early", ShowOutcome::CloseEarly, {false}, 0},
                      RewardedCase{"display_failed", ShowOutcome::FailToDisplay, {false}, 0}),
    [](const ::testing::TestParamInfo<RewardedCase>& info) { return std::string(info.param.label); });

// The second show comes before any frame has passed, while the first is still pending. The
// callbacks write different numbers, 1 or 0 and 10 or 20, so {1, 10} proves that both ran once, in
// call order, and both got true.
TEST_F(AppLovinAdsTest, TwoInterstitialShowsShareTheOneResult) {
    platform::LocalMediationScript script;
    script.defaultOutcome = ShowOutcome::WatchToEnd;
    script.adDurationSeconds = 0.2f;
    Start(script);
    ASSERT_TRUE(Loaded(AdType::Interstitial));
    std::vector<int> answers;
    layer_.provider->ShowInterstitial([&](bool r) { answers.push_back(r ? 1 : 0); }, "menu");
    layer_.provider->ShowInterstitial([&](bool r) { answers.push_back(r ? 10 : 20); }, "menu");
    layer_.Frames(60);
    EXPECT_EQ(answers, (std::vector<int>{1, 10}));
}

// This callback takes no result, so a failed display looks the same to the caller as a finished
// one. Unlike a rewarded ad that fails to display, it also raises the completed signal.
TEST_F(AppLovinAdsTest, AnAppOpenAdThatFailsToDisplayStillCompletesOnce) {
    platform::LocalMediationScript script;
    script.appOpenOutcomes = {ShowOutcome::FailToDisplay};
    Start(script);
    ASSERT_TRUE(Loaded(AdType::AppOpen));
    int calls = 0;
    layer_.provider->ShowAppOpen([&] { ++calls; }, "appopen");
    layer_.Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completed_, (std::vector<std::string>{"AppOpen:appopen"}));
}

TEST_F(AppLovinAdsTest, HidingTheBannerBeforeTheSdkIsReadyStillReportsHiddenNextFrame) {
    Start();
    EXPECT_FALSE(layer_.provider->IsInitialized());
    layer_.provider->HideBanner();
    // The state is not reported from inside HideBanner; the next frame delivers it, even though
    // the SDK is not ready yet.
    EXPECT_TRUE(bannerStates_.empty());
    layer_.Frame();
    EXPECT_EQ(bannerStates_, (std::vector<bool>{false}));
}

TEST_F(AppLovinAdsTest, BannerShowsOnceLoadedAndReportsItsState) {
    Start();
    ASSERT_TRUE(layer_.RunUntil([&] { return layer_.provider->IsInitialized(); }));
    layer_.provider->ShowBanner("banner");
    ASSERT_TRUE(Loaded(AdType::Banner));
    EXPECT_TRUE(bannerStates_.empty()) << "not loaded yet: a request failure, no state";
    // Loading alone does not show the banner here: the earlier request found nothing loaded, so
    // the test asks again once it is ready.
    layer_.provider->ShowBanner("banner");
    layer_.Frame();
    EXPECT_EQ(bannerStates_, (std::vector<bool>{true}));
    // Asks the network as well, so a state signal without a visible banner would fail.
    EXPECT_TRUE(layer_.sdk->IsBannerVisible("local_banner"));
}

// NaN would spread through every sum it is added to. The last check builds AdRevenueData directly
// with infinity, which shows that the constructor itself replaces a non-finite amount.
TEST_F(AppLovinAdsTest, NonFiniteRevenueIsRecordedAsZero) {
    platform::LocalMediationScript script;
    script.defaultOutcome = ShowOutcome::WatchToEnd;
    script.adDurationSeconds = 0.1f;
    script.revenuePerImpression = std::numeric_limits<double>::quiet_NaN();
    Start(script);
    ASSERT_TRUE(Loaded(AdType::Interstitial));
    layer_.provider->ShowInterstitial(nullptr, "menu");
    layer_.Frames(20);
    ASSERT_EQ(revenue_.size(), 1u);
    EXPECT_EQ(revenue_[0].AdRevenue, 0.0);
    EXPECT_EQ(kalden::AdRevenueData(std::numeric_limits<double>::infinity(), "USD").AdRevenue, 0.0);
}

TEST_F(AppLovinAdsTest, AKindWithoutAnIdNeverLoadsAndStopsThePreloadChain) {
    kalden::AdsSettings settings = test::LayerFixture::LocalSettings();
    settings.AppLovin.RewardedId = {};
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    // Captures the log in memory by adding a sink to the shared default logger, before Start so
    // that early warnings are kept.
    spdlog::default_logger()->sinks().push_back(sink);
    Start({}, "1.4.2.7", settings);
    layer_.Seconds(10);
    // Removes the sink added above, which has to be the last one, before any check runs, so it
    // does not stay on the logger for later tests.
    spdlog::default_logger()->sinks().pop_back();
    const auto lines = sink->last_formatted();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        // The two spaces before Rewarded are part of the text being matched.
        return line.find("warn") != std::string::npos && line.find("ID of ad  Rewarded is not valid") != std::string::npos;
    })) << "the warning is written without any log switch";
    EXPECT_TRUE(layer_.provider->IsAdReady(AdType::Interstitial));
    EXPECT_FALSE(layer_.provider->IsAdReady(AdType::Rewarded));
    EXPECT_EQ(layer_.sdk->LoadRequests(platform::MediationAdKind::Rewarded), 0);
    EXPECT_EQ(layer_.sdk->LoadRequests(platform::MediationAdKind::AppOpen), 0) << "the chain stops at the rewarded kind";
}

// The first request fails, and the second must come after five seconds even though the game clock
// stands still.
TEST_F(AppLovinAdsTest, AFailedLoadIsRetriedAfterFiveSecondsOfRealTime) {
    platform::LocalMediationScript script;
    script.fill = false;
    Start(script);
    ASSERT_TRUE(layer_.RunUntil([&] { return layer_.provider->IsInitialized(); }));
    layer_.Frames(40);
    EXPECT_EQ(layer_.sdk->LoadRequests(platform::MediationAdKind::Interstitial), 1);
    // With the time scale at zero, a retry counted in scaled game time would never fall due.
    layer_.clock.SetTimeScale(0.0f);
    // The script can be changed while the layer runs, so the same session goes from no fill to
    // fill.
    layer_.sdk->Script().fill = true;
    layer_.Seconds(5.0f);
    EXPECT_EQ(layer_.sdk->LoadRequests(platform::MediationAdKind::Interstitial), 2);
    layer_.Frames(40);
    EXPECT_TRUE(layer_.provider->IsAdReady(AdType::Interstitial));
}

// Read after initialization, so it covers the privacy flags as they stand once the SDK has
// started.
TEST_F(AppLovinAdsTest, ConsentIsNeverAssertedByDefault) {
    Start();
    ASSERT_TRUE(layer_.RunUntil([&] { return layer_.provider->IsInitialized(); }));
    EXPECT_FALSE(layer_.sdk->ConsentGiven());
    EXPECT_TRUE(layer_.sdk->DoNotSell());
}

// Start does not leave the SDK initialized, so the zero scale factor is refused even before it is
// ready.
TEST_F(AppLovinAdsTest, BannerRectNeedsANonZeroScaleFactor) {
    Start();
    EXPECT_THROW(layer_.provider->GetBannerRect(0.0f, 0, 0, 0), std::invalid_argument);
}

}  // namespace
