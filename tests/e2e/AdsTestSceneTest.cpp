/*
 * Follows a rewarded ad from the button in the scene to the stored balance and the recorded
 * analytics. A test writes the ad script, launches the game, waits for a loaded ad and clicks,
 * then lets frames pass while the scripted outcome plays out. Script has to come before Start, so
 * that the outcome is in place when the ads start up. The balance is read from the saved
 * preferences, so a reward counts only once it has been stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameLauncher.h"
#include "core/currency/CurrencyModel.h"
#include "engine/host/EngineHost.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDriver.h"
#include "engine/world/CanvasComponent.h"
#include "platform/AnalyticsRecorder.h"
#include "platform/LocalMediationSdk.h"
#include "platform/TestAdScreen.h"
#include "services/ads/AdsRuntime.h"
#include "services/ads/RewardAd.h"
#include "tests/e2e/InProcessGameTest.h"

namespace {

namespace fs = std::filesystem;

// The developer scene "ads_test" run as the player would: the rewarded button pressed through
// the UI, the local network scripted.
class AdsTestSceneTest : public e2e::InProcessGameTest {
protected:
    AdsTestSceneTest() : InProcessGameTest("ads_") {}

    // Puts the outcome between the quotes of a one-entry list: WatchToEnd yields "rewarded":
    // ["WatchToEnd"]. Nothing is escaped, so the outcome must be a plain word.
    void Script(const std::string& outcome) {
        WriteAdScript(R"({"fillDelaySeconds": 0.2, "adDurationSeconds": 3, "earlyCloseSeconds": 1, "rewarded": [")" + outcome +
                      R"("], "revenuePerImpression": 0.01})");
    }

    void Start(bool headless = true) {
        app::LaunchOptions options;
        options.headless = headless;
        options.scene = "ads_test";
        const std::string failure = LaunchGame(options);
        ASSERT_TRUE(game_) << failure;
    }

    engine::ui::Canvas* SceneCanvas() { return CanvasOf("AdsTestCanvas"); }

    // A balance not yet saved reads as 0, while a store that cannot be opened gives -1. The two
    // must differ, because the tests without a reward expect exactly 0 and would otherwise pass
    // with no store at all.
    float StoredSoftBalance() {
        auto store = OpenStore();
        return store ? store->GetFloat(core::currency::CurrencyModel::SaveKey(core::config::CurrencyType::SoftCurrency),
                                       0.0f)
                     : -1.0f;
    }

    // Reaches the scene with a rewarded ad loaded, presses the button; returns the balance before.
    void PressRewardedWhenReady() {
        ASSERT_TRUE(RunUntil([&] { return Host().Scene().ActiveSceneName() == "ads_test" && SceneCanvas(); }, 600));
        // The click comes only after an ad has loaded, so the result depends on the scripted
        // outcome and not on how long the filling took.
        ASSERT_TRUE(RunUntil([] { return services::ads::RewardAd::IsReady(); }, 900)) << "no rewarded ad filled";
        Host().RunFrames(2);
        engine::ui::UiDriver driver(*SceneCanvas(), Host().UiEvents());
        ASSERT_TRUE(driver.Click("AdsTest/RewardedAdButton"));
    }
};

TEST_F(AdsTestSceneTest, AWatchedRewardedAdGrantsItsAmountOnceAndIsRecorded) {
    Script("WatchToEnd");
    Start();
    PressRewardedWhenReady();
    platform::LocalMediationSdk& network = game_->Ads()->Mediation();
    ASSERT_TRUE(network.IsShowing());
    const float countdownAtStart = network.CountdownLeft();
    Host().RunFrames(60);
    EXPECT_LT(network.CountdownLeft(), countdownAtStart) << "the test ad counts down";
    ASSERT_TRUE(RunUntil([&] { return !network.IsShowing(); }, 400)) << "the test ad closes by itself";
    Host().RunFrames(5);
    EXPECT_FLOAT_EQ(StoredSoftBalance(), 100.0f);
    // The extra frames leave time for a late second grant, which would show as a balance above
    // 100.
    Host().RunFrames(120);
    EXPECT_FLOAT_EQ(StoredSoftBalance(), 100.0f) << "granted exactly once";

    const auto records = game_->Ads()->Recorder().RecordsOf("AppMetrica");
    std::vector<std::string> names;
    for (const auto& r : records) names.push_back(r.name);
    // Picks the first start event that carries a reward parameter, passing over starts of other
    // ads. The same condition guarantees that the key read below exists.
    auto started = std::find_if(records.begin(), records.end(), [](const platform::AnalyticsRecord& r) {
        return r.name == "ad_started" && r.parameters.contains("reward");
    });
    ASSERT_NE(started, records.end());
    EXPECT_EQ(started->parameters["reward"], "menu_money");
    std::vector<std::string> after;
    for (auto it = started + 1; it != records.end(); ++it) {
        // Joins the event name with its first parameter key, so reward_show with the key
        // menu_money becomes reward_show=menu_money. An event ending in _show therefore needs at
        // least one parameter. Comparing the entire list checks the order and rules out extra
        // events.
        if (it->name.ends_with("_show")) after.push_back(it->name + "=" + it->parameters.begin().key());
    }
    EXPECT_EQ(after, (std::vector<std::string>{"reward_show=menu_money", "IR_show=menu_money", "IRA_show=menu_money"}));
}

class AdsTestSceneNoRewardTest : public AdsTestSceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AdsTestSceneNoRewardTest, AnEarlyCloseOrAFailureChangesNoBalance) {
    Script(GetParam());
    Start();
    PressRewardedWhenReady();
    // A fixed number of frames, because an ad that fails to display gives no showing to wait for.
    // It also outlasts an early close.
    Host().RunFrames(400);
    EXPECT_FALSE(game_->Ads()->Mediation().IsShowing());
    EXPECT_FLOAT_EQ(StoredSoftBalance(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AdsTestSceneNoRewardTest, ::testing::Values("CloseEarly", "FailToDisplay"));

// Writes build/.../ads_test_ad.png: the rewarded test ad over the scene, countdown and close
// button showing. Needs a GL context (SDL_VIDEODRIVER=offscreen).
TEST_F(AdsTestSceneTest, WindowedTestAdScreenshot) {
    Script("Interactive");
    Start(false);
    PressRewardedWhenReady();
    Host().RunFrames(40);
    ASSERT_TRUE(game_->Ads()->Mediation().IsShowing());
    const fs::path shot = fs::path(CP_TEST_BINARY_DIR) / "ads_test_ad.png";
    EXPECT_TRUE(Host().Renderer().SaveScreenshot(shot.string()));
    // The ad's canvas is above the scene's and takes the pointer: a press on the scene's
    // interstitial button lands on the ad; and with the scene's own raycaster off (its input
    // switched off) the ad's close button still works. Closed before its countdown: no reward.
    engine::scene::GameObject* adObject = Host().Scene().Find(platform::TestAdScreen::kObjectName);
    ASSERT_TRUE(adObject);
    auto* adCanvas = adObject->GetComponent<engine::world::CanvasComponent>();
    ASSERT_TRUE(adCanvas);
    engine::ui::Element* sceneButton = SceneCanvas()->Find("AdsTest/InterstitialButton");
    ASSERT_TRUE(sceneButton);
    const engine::ui::Rect rect = sceneButton->ScreenRect();
    // Asks what a press at the centre of the scene's button would reach; the answer must belong to
    // the ad's canvas.
    engine::ui::Element* hit = Host().UiEvents().RaycastAll(rect.Center());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetCanvas(), &adCanvas->GetCanvas());
    SceneCanvas()->SetRaycasterEnabled(false);
    engine::ui::UiDriver adDriver(adCanvas->GetCanvas(), Host().UiEvents());
    // The click goes through the event system, so it works only if the ad's canvas takes pointers
    // by itself, with the scene's raycaster off.
    EXPECT_TRUE(adDriver.Click("TestAdRoot/FullScreen/CloseButton"));
    Host().RunFrames(5);
    EXPECT_FALSE(game_->Ads()->Mediation().IsShowing());
    EXPECT_FLOAT_EQ(StoredSoftBalance(), 0.0f);
}

}  // namespace
