/*
 * Drives the game's ad wrappers against a local ad layer and checks pacing, callbacks, banner
 * states and the blocking of ads, up to the scene switch and the ad button built on top of them.
 * The usual order is to start the layer, publish the remote values, bind the wrappers and then
 * initialize remote configuration. After that an ad counts as ready when the layer has one loaded
 * and the game's own pacing allows it. Tests move time by stepping the layer, and ad outcomes
 * arrive while it steps. The wrappers are used through static calls, so a test sets up their state
 * before it reads it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Data.h"
#include "core/menuservices/InterstitialPopupModel.h"
#include "core/participants/TutorialModel.h"
#include "core/sceneswitch/SceneSwitchController.h"
#include "core/sceneswitch/SceneSwitchModel.h"
#include "core/state/AppStateModel.h"
#include "core/timers/TimerFactory.h"
#include "engine/store/PreferenceStore.h"
#include "platform/LocalRemoteConfig.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/AdsMatchStartReporter.h"
#include "services/ads/AdsRemoteConfig.h"
#include "services/ads/BannerAd.h"
#include "services/ads/BannerAdInfo.h"
#include "services/ads/DisableAdsSaveController.h"
#include "services/ads/DisableAdsService.h"
#include "services/ads/InterstitialAd.h"
#include "services/ads/InterstitialAdService.h"
#include "services/ads/InterstitialPopupAdBridge.h"
#include "services/ads/RewardAd.h"
#include "tests/services/LayerFixture.h"

namespace {

using namespace services::ads;
using platform::ShowOutcome;

// The wrappers over the layer and the local network, on a hand-stepped clock. The layer's own
// interstitial cooldown is 0 here, so only the game's pacing decides.
class AdWrappersTest : public ::testing::Test {
protected:
    // Brings the wrappers to a configured state with a rewarded ad loaded. The remote values are
    // written before InitializeRemoteConfigData, which is the step that puts the pacing into
    // effect. Both arguments have defaults, so a test passes only the configuration text or the ad
    // script it is about.
    void Start(const std::string& adsConfig = std::string(AdsRemoteConfig::kDefaultText),
               platform::LocalMediationScript script = QuickScript()) {
        kalden::AdsSettings settings = test::LayerFixture::LocalSettings();
        settings.FirstInterFirstSessionCooldown = 0;
        settings.InterCooldown = 0;
        settings.InterCooldownAfterReward = 0;
        layer_.Start(settings, script);
        remote_->SetRemoteValue("ads_config", adsConfig);
        remote_->SetRemoteValue("ads_banner_enabled", true);
        // The lambda reads tutorial_ each time it is called, so a test can enter or leave the
        // tutorial after Start by setting the field.
        layer_.BindWrappers(remote_, [this] { return tutorial_; });
        AdsWrappers::InitializeRemoteConfigData();
        // Loading takes some simulated time, so a little of the pacing delay may be used up before
        // Start returns. Tests with a 30 s delay therefore check a few seconds before the limit
        // and again just past it.
        ASSERT_TRUE(layer_.RunUntil([] { return kalden::Ads::Provider()->IsAdReady(kalden::AdType::Rewarded); }));
    }
    // Ads last 0.5 s, or 0.1 s when closed early, so stepping two seconds is enough to carry a
    // show through to its callbacks.
    static platform::LocalMediationScript QuickScript() {
        platform::LocalMediationScript script;
        script.defaultOutcome = ShowOutcome::WatchToEnd;
        script.adDurationSeconds = 0.5f;
        script.earlyCloseSeconds = 0.1f;
        return script;
    }
    // Waits for the provider to hold an interstitial, which is separate from the pacing that
    // InterstitialAd::IsReady also applies, then shows it and steps on until the close callback
    // has run. On return the ad is over and the delay between interstitials has begun.
    void WatchInterstitial() {
        ASSERT_TRUE(layer_.RunUntil([] { return kalden::Ads::Provider()->IsAdReady(kalden::AdType::Interstitial); }));
        bool closed = false;
        InterstitialAd::Show("menu", [&] { closed = true; });
        ASSERT_TRUE(layer_.RunUntil([&] { return closed; }));
    }

    test::LayerFixture layer_;
    std::shared_ptr<platform::LocalRemoteConfig> remote_ = std::make_shared<platform::LocalRemoteConfig>();
    bool tutorial_ = false;
};

// Calls the layer's Start and BindWrappers directly, because the fixture's Start would also
// initialize the remote configuration. The 40 s exceed the default delay of 30 s, so elapsed
// pacing cannot explain the refusals. Until configuration arrives the rewarded cooldown reads 999.
TEST_F(AdWrappersTest, NothingIsPacedOrReadyBeforeRemoteConfiguration) {
    layer_.Start();
    layer_.BindWrappers(remote_);
    layer_.Seconds(40);
    EXPECT_FALSE(InterstitialAd::IsReady());
    EXPECT_FALSE(RewardAd::IsReady());
    EXPECT_FLOAT_EQ(RewardAd::Cooldown(), 999.0f);
    EXPECT_FALSE(BannerAd::IsEnabled());
}

// With the time scale at 0 scaled game time stands still, so the change from not ready at 28 s to
// ready at 31 s has to come from unscaled time.
TEST_F(AdWrappersTest, TheDefaultPacingWaitsThirtySecondsOfRealTimeEvenAtTimeScaleZero) {
    Start();
    layer_.clock.SetTimeScale(0.0f);
    layer_.Seconds(28.0f);
    EXPECT_FALSE(InterstitialAd::IsReady());
    layer_.Seconds(3.0f);
    EXPECT_TRUE(InterstitialAd::IsReady());
}

// The delay of 2.0 is measured in matches. After the first interstitial the count goes to 1, stays
// at 1 for the match added during the tutorial, and reaches 2 with the last call, which makes the
// next interstitial ready.
TEST_F(AdWrappersTest, GamesPacingCountsMatchesOutsideTheTutorial) {
    Start(R"({"InterstitialAdFirstDelay":0,"InterstitialAdDelay":2.0,"InterstitialAdDelayType":"Games"})");
    WatchInterstitial();
    // Two seconds pass without a match, so the refusal below shows that a delay of 2.0 is not
    // taken as seconds here.
    layer_.Seconds(2);
    EXPECT_FALSE(InterstitialAd::IsReady());
    AdsMatchStartReporter reporter;
    reporter.AddPlayedGame();
    tutorial_ = true;
    // Only one of two matches has been played, so readiness at this point comes from the tutorial
    // flag alone.
    EXPECT_TRUE(InterstitialAd::IsReady()) << "the tutorial bypasses the pacing";
    reporter.AddPlayedGame();
    tutorial_ = false;
    EXPECT_FALSE(InterstitialAd::IsReady()) << "a tutorial match does not count";
    reporter.AddPlayedGame();
    EXPECT_TRUE(InterstitialAd::IsReady());
}

// No match is played, yet the interstitial becomes ready after 6 s, so the 5.0 was taken as
// seconds even though the type is spelled in lower case.
TEST_F(AdWrappersTest, ALowerCaseTypeCountsAsTime) {
    Start(R"({"InterstitialAdFirstDelay":5.0,"InterstitialAdFirstDelayType":"time"})");
    EXPECT_FALSE(InterstitialAd::IsReady());
    layer_.Seconds(6);
    EXPECT_TRUE(InterstitialAd::IsReady());
}

class BadAdsConfigTest : public AdWrappersTest, public ::testing::WithParamInterface<const char*> {};

// A configuration text that cannot be used must not leave the game without pacing. At 20 s a delay
// of 0 would already allow an ad, while the default of 30 s still refuses it; at 20 + 12 = 32 s
// the default allows it as well.
TEST_P(BadAdsConfigTest, FallsBackToTheDefaultPacing) {
    Start(GetParam());
    layer_.Seconds(20);
    EXPECT_FALSE(InterstitialAd::IsReady()) << "the default's 30 s, not an unpaced 0";
    EXPECT_TRUE(InterstitialAd::HasCounters());
    layer_.Seconds(12);
    EXPECT_TRUE(InterstitialAd::IsReady());
}

// The texts cover malformed JSON as well as valid JSON whose top level is an array instead of an
// object.
INSTANTIATE_TEST_SUITE_P(Texts, BadAdsConfigTest, ::testing::Values("{not json", "[1, 2]", ""));

// A bad member does not reject the whole text; it falls back on its own. The string "30", the
// number -5 and null each read as 0, and the number 7 given as a delay type reads as empty text.
TEST(AdsRemoteConfigTest, WrongTypedNonFiniteAndNegativeMembersReadAsZero) {
    const auto parsed = AdsRemoteConfig::Parse(
        R"({"InterstitialAdFirstDelay":"30","InterstitialAdDelay":-5,"InterstitialAfterRewardDelay":null,)"
        R"("InterstitialAdDelayType":7,"RewardAdDelay":60.0})");
    // The result is dereferenced from here on, so a rejected text has to end the test at this
    // point.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->InterstitialAdFirstDelay, 0.0f);
    EXPECT_EQ(parsed->InterstitialAdDelay, 0.0f);
    EXPECT_EQ(parsed->InterstitialAfterRewardDelay, 0.0f);
    EXPECT_EQ(parsed->InterstitialAdDelayType, "");
    const AdsConfig config(*parsed);
    // The text asks for a RewardAdDelay of 60.0, but building AdsConfig from it leaves the
    // rewarded delay at 0.
    EXPECT_EQ(config.RewardAdDelayConfig.Delay, 0.0f) << "rewarded ads have no pacing of their own";
}

// One scripted ending of a rewarded ad and the callbacks expected from it. The label becomes part
// of the test's name, so it must be unique and use only letters, digits and underscores.
struct RewardedCase {
    const char* label;
    ShowOutcome outcome;
    int closes;
    int rewards;
    bool visibleAfter;
};

class RewardedOutcomeTest : public AdWrappersTest, public ::testing::WithParamInterface<RewardedCase> {};

// Plays one rewarded ad with the given ending and checks which callbacks run, in which order, and
// what the show does to interstitial pacing. The close callback runs in each case, while the
// reward callback runs only for an ad watched to the end.
TEST_P(RewardedOutcomeTest, OneShowOneOutcome) {
    platform::LocalMediationScript script = QuickScript();
    script.rewardedOutcomes = {GetParam().outcome};
    Start(std::string(AdsRemoteConfig::kDefaultText), script);
    layer_.Seconds(31);
    // The interstitial must be ready before the show; otherwise the refusal after it would not
    // prove that the pacing had restarted.
    ASSERT_TRUE(InterstitialAd::IsReady());
    std::vector<std::string> order;
    int adClosed = 0;
    engine::Connection c = RewardAd::AdClosed.Connect([&] { ++adClosed; });
    RewardAd::Show("game_nitro_unlock", [&] { order.push_back("reward"); }, [&] { order.push_back("close"); });
    EXPECT_TRUE(RewardAd::IsRewardedVisible());
    layer_.Seconds(2);
    const int closes = static_cast<int>(std::count(order.begin(), order.end(), "close"));
    const int rewards = static_cast<int>(std::count(order.begin(), order.end(), "reward"));
    EXPECT_EQ(closes, GetParam().closes);
    EXPECT_EQ(rewards, GetParam().rewards);
    if (closes && rewards) {
        // The close callback comes first, so code that grants the reward runs after the code that
        // handles the closing.
        EXPECT_EQ(order, (std::vector<std::string>{"close", "reward"}));
    }
    // AdClosed fires once for each callback, not once for each ad: a completed ad gives 1 + 1 = 2
    // signals, and one closed early or failed gives 1.
    EXPECT_EQ(adClosed, closes + rewards);
    EXPECT_EQ(RewardAd::IsRewardedVisible(), GetParam().visibleAfter);
    // This holds for the failed display too, so the attempt restarts the pacing even when no ad
    // was seen. By 2 + 31 = 33 s after the show the interstitial is available again.
    EXPECT_FALSE(InterstitialAd::IsReady()) << "the after-reward pacing restarted";
    layer_.Seconds(31);
    EXPECT_TRUE(InterstitialAd::IsReady());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedOutcomeTest,
    ::testing::Values(RewardedCase{"completed", ShowOutcome::WatchToEnd, 1, 1, false},
                      RewardedCase{"closed_early", ShowOutcome::CloseEarly, 1, 0, false},
                      RewardedCase{"failed", ShowOutcome::FailToDisplay, 1, 0, false}),
    [](const ::testing::TestParamInfo<RewardedCase>& info) { return std::string(info.param.label); });

// Checks that disabling ads takes effect at once, is saved, and is restored from the saved data by
// a new controller. Rewarded ads stay available throughout.
TEST_F(AdWrappersTest, NoAdsBlocksInterstitialsAndBannersAlsoAfterARestart) {
    Start();
    layer_.Seconds(31);
    ASSERT_TRUE(InterstitialAd::IsReady());
    auto data = std::make_shared<core::Data>(engine::store::PreferenceStore::OpenInMemory());
    {
        // The controller lives only in this scope. It has to be there when DisableAds is called,
        // since it carries the change into the data, and its end stands for the end of the first
        // run.
        DisableAdsSaveController controller(data);
        DisableAdsService::DisableAds();
    }
    EXPECT_TRUE(data->GetBool(DisableAdsService::kSaveKey, false));
    EXPECT_FALSE(data->Store().HasUnsavedChanges()) << "flushed at once";
    EXPECT_FALSE(InterstitialAd::IsReady());
    BannerAd::Show();
    // The refused request leaves the state at None, so the wrapper never enters ShowingInProgress
    // for a banner that will not come.
    EXPECT_EQ(BannerAd::State(), AdState::None);
    EXPECT_TRUE(RewardAd::IsReady()) << "rewarded ads stay";

    DisableAdsService::Reset();
    // The service's flag and the layer's no-ads reason are both cleared before the new controller
    // is built. The ready check that follows confirms it, so the later block can only come from
    // the saved data.
    kalden::Ads::RemoveNoAdsReasons(DisableAdsService::kNoAdsReason);
    EXPECT_TRUE(InterstitialAd::IsReady());
    // Constructing the controller is enough to restore the block; no further call is needed before
    // the service and the layer both report it.
    DisableAdsSaveController restored(data);
    EXPECT_TRUE(DisableAdsService::AreAdsDisabled());
    EXPECT_FALSE(InterstitialAd::IsReady());
    EXPECT_TRUE(kalden::Ads::Logic()->HasAnyNoAdsReason());
}

// Follows the banner through its states. A request moves it to an in-progress state at once, and
// the final state is reached while the layer steps. The connections are held in locals because the
// handlers write to locals of this test.
TEST_F(AdWrappersTest, BannerStatesFollowTheRequestsAndTheNetwork) {
    Start();
    std::vector<AdState> states;
    engine::Connection c = BannerAd::StateUpdated.Connect([&](AdState s) { states.push_back(s); });
    int shown = 0;
    engine::Connection s = BannerAd::BannerShown.Connect([&] { ++shown; });
    BannerAd::ShowBottom();
    BannerAd::Show();
    EXPECT_EQ(shown, 1) << "a second show while showing sends nothing";
    ASSERT_TRUE(layer_.RunUntil([] { return BannerAd::State() == AdState::Shown; }));
    EXPECT_TRUE(layer_.sdk->IsBannerVisible("local_banner"));
    BannerAd::Hide();
    EXPECT_EQ(BannerAd::State(), AdState::HidingInProgress);
    layer_.Frame();
    EXPECT_EQ(BannerAd::State(), AdState::Hidden);
    EXPECT_FALSE(layer_.sdk->IsBannerVisible("local_banner"));
    BannerAd::Show();
    layer_.Frames(3);
    EXPECT_EQ(BannerAd::State(), AdState::Shown);
    EXPECT_EQ(states.front(), AdState::ShowingInProgress);
    BannerAd::Destroy();
    // A destroyed banner reports Hidden, not None, so None cannot be used to recognize one that
    // has been destroyed.
    EXPECT_EQ(BannerAd::State(), AdState::Hidden);
}

// Pixels are dp times dpi / 160. At 320 dpi the factor is 2, which turns 320 by 50 into 640 by
// 100. A dpi of 0 is treated as a factor of 1, so the width is 320 and not 0.
TEST_F(AdWrappersTest, BannerSizeIs320By50DpAtTheScreensDensity) {
    layer_.dpi = 320.0f;
    Start();
    BannerAd::ShowTop();
    EXPECT_FLOAT_EQ(BannerAd::BannerSize().width, 640.0f);
    EXPECT_FLOAT_EQ(BannerAd::BannerSize().height, 100.0f);
    layer_.dpi = 0.0f;
    BannerAd::Destroy();
    BannerAd::Show();
    EXPECT_FLOAT_EQ(BannerAd::BannerSize().width, 320.0f);
}

// A banner put up through the layer directly must also go away when the wrapper is disabled. The
// wrapper's show request is what takes it down, and the state ends at Hidden.
TEST_F(AdWrappersTest, ADisabledBannerTakesTheLayersBannerDown) {
    remote_->SetRemoteValue("ads_banner_enabled", false);
    Start();
    // Start has just written true to this flag, so it is set to false again and BannerAd is told
    // to read it once more.
    remote_->SetRemoteValue("ads_banner_enabled", false);
    BannerAd::InitializeRemoteConfigData();
    // Goes past the wrapper to the layer, since the disabled wrapper would not put up the banner
    // this test needs.
    kalden::Ads::ShowBanner();
    layer_.Frames(60);
    ASSERT_TRUE(layer_.sdk->IsBannerVisible("local_banner"));
    BannerAd::ShowBottom();
    layer_.Frame();
    EXPECT_FALSE(layer_.sdk->IsBannerVisible("local_banner"));
    EXPECT_EQ(BannerAd::State(), AdState::Hidden);
}

// The road from a match back to the menu when an interstitial is ready: the ad's start lets
// the waiting switch go on, whether the ad then shows or fails.
class MatchToMenuTest : public AdWrappersTest, public ::testing::WithParamInterface<ShowOutcome> {};

// Builds the scene switch on the real ad service and asks for the main menu while an interstitial
// is ready. The switch must load the menu exactly once, whether the ad plays or fails to display.
TEST_P(MatchToMenuTest, ReachesTheMenu) {
    platform::LocalMediationScript script = QuickScript();
    script.interstitialOutcomes = {GetParam()};
    Start(R"({"InterstitialAdFirstDelay":0})", script);
    // Without a ready interstitial the switch would have no ad to wait for, and the path under
    // test would not be taken.
    ASSERT_TRUE(layer_.RunUntil([] { return InterstitialAd::IsReady(); }));
    auto timers = std::make_shared<core::timers::TimerModel>();
    auto popups = std::make_shared<core::menuservices::InterstitialPopupModel>(
        std::make_shared<core::timers::TimerFactory>(timers), std::make_shared<core::menuservices::InterstitialPopupsConfig>());
    // Links the ad wrappers to the popup model that the controller also receives. It stays alive
    // until the end of the test so that the ad's start can reach the waiting switch.
    InterstitialPopupAdBridge bridge(popups);
    auto model = std::make_shared<core::sceneswitch::SceneSwitchModel>(
        core::config::ScenesConfig{}, std::make_shared<InterstitialAdService>(), std::make_shared<core::sdk::Audio>(),
        [] { return std::string("mode_sumo"); });
    std::vector<std::string> loads;
    // The last argument replaces real scene loading: it records the requested name, so a repeated
    // load would show up as a second entry.
    auto controller = std::make_shared<core::sceneswitch::SceneSwitchController>(
        model, std::make_shared<core::state::AppStateModel>(), popups, std::make_shared<core::participants::TutorialModel>(),
        [&](const std::string& name) { loads.push_back(name); });
    model->RequestGoToMainMenu();
    layer_.Seconds(2);
    EXPECT_EQ(loads, std::vector<std::string>{"menu"});
    EXPECT_FALSE(InterstitialAd::IsInterstitialVisible());
    controller->Dispose();
}

INSTANTIATE_TEST_SUITE_P(Ads, MatchToMenuTest, ::testing::Values(ShowOutcome::WatchToEnd, ShowOutcome::FailToDisplay));

}  // namespace

namespace {

// BannerAdInfo offers the banner to the interface in the interface's own types. At 240 dpi the
// factor is 240 / 160 = 1.5, so 320 by 50 becomes 480 by 75, and one show request gives one
// update.
TEST_F(AdWrappersTest, TheInterfaceReadsTheBannerPlainly) {
    layer_.dpi = 240.0f;
    Start();
    services::ads::BannerAdInfo info;
    int updates = 0;
    engine::Connection c = info.UpdatedBanner().Connect([&] { ++updates; });
    BannerAd::ShowBottom();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(info.State(), ui::safearea::BannerAdState::ShowingInProgress);
    EXPECT_FLOAT_EQ(info.BannerSize().x, 480.0f);
    EXPECT_FLOAT_EQ(info.BannerSize().y, 75.0f);
}

}  // namespace

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"
#include "services/ads/AdButton.h"
#include "core/utilities/GeneralExtensions.h"

namespace {

// AdButton gets only the root element, so the button, both panels and the text are placed beneath
// it. The test reads the widgets once before remote configuration and once with a rewarded ad
// ready.
TEST_F(AdWrappersTest, AdButtonShowsTheReadyPanelOnlyWhileARewardedAdIsReady) {
    std::shared_ptr<engine::ui::Element> root = engine::ui::Element::Create("AdButton");
    auto& button = root->AddWidget<engine::ui::Button>();
    engine::ui::Element& ready = root->AddChild("ReadyPanel");
    engine::ui::Element& notReady = root->AddChild("NotReadyPanel");
    auto& label = notReady.AddChild("NotReadyText").AddWidget<engine::ui::Text>();
    services::ads::AdButton adButton(root, core::localization::LocalizedString("{0}", "Next ad in {0}", "{0}", "{0}"));

    layer_.Start();
    layer_.BindWrappers(remote_);
    // OnEnable alone brings the widgets up to date. With no configuration yet the cooldown is 999
    // s, or 16 minutes and 39 seconds, and the text shows it through the same formatter.
    adButton.OnEnable();
    EXPECT_FALSE(button.Interactable());
    EXPECT_FALSE(ready.ActiveSelf());
    EXPECT_TRUE(notReady.ActiveSelf());
    EXPECT_EQ(label.GetText(), "Next ad in " + core::utilities::ToStringMinutesSeconds(999.0f));

    AdsWrappers::InitializeRemoteConfigData();
    ASSERT_TRUE(layer_.RunUntil([] { return RewardAd::IsReady(); }));
    // Tick comes before Refresh so that the panels are read only after the wrapper and the button
    // have both run with the ad ready.
    RewardAd::Tick();
    adButton.Refresh();
    EXPECT_TRUE(button.Interactable());
    EXPECT_TRUE(ready.ActiveSelf());
    EXPECT_FALSE(notReady.ActiveSelf());
}

}  // namespace
