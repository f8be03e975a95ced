/*
 * Tests how requests to change scene turn into a single load, with and without an interstitial ad
 * in between. A request goes to the model, which may show the ad and hold the switch until the
 * popup step is finished; the controller then passes the scene name to a load function that here
 * only records it. The first accepted request claims the scene, and later ones are ignored until
 * MakeScene builds a new model and controller. Ad, audio, input and popup objects outlive that
 * pair, as the ad can close after the scene is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/menuservices/InterstitialPopupModel.h"
#include "core/sceneswitch/SceneSwitchController.h"
#include "core/sceneswitch/SceneSwitchModel.h"
#include "core/timers/TimerFactory.h"
#include "core/timers/TimerModel.h"

namespace {

using core::sceneswitch::SceneSwitchController;
using core::sceneswitch::SceneSwitchModel;

// A scriptable interstitial: ready or not; keeps the close callback until told to close.
class FakeInterstitial : public platform::IInterstitialAd {
public:
    bool ready = false;
    std::vector<std::string> placements;
    std::function<void()> onClosed;
    std::function<void()> onShow;

    bool IsReady() const override { return ready; }
    void Show(std::string_view placement, std::function<void()> closed) override {
        // An ad that is not ready records no placement and drops the callback, so a caller relying
        // on that callback has to check IsReady first.
        if (!ready) return;
        placements.emplace_back(placement);
        onClosed = std::move(closed);
        if (onShow) onShow();
    }
    void Close() {
        // The callback is moved out and the field emptied before the call, so a second Close does
        // nothing and a callback that shows another ad keeps the new one. The explicit nullptr is
        // needed because a moved-from std::function has no guaranteed state.
        std::function<void()> closed = std::move(onClosed);
        onClosed = nullptr;
        if (closed) closed();
    }
};

class FakeInput : public core::sceneswitch::IUiInputReceiver {
public:
    bool enabled = true;
    void SetInputEnabled(bool on) override { enabled = on; }
};

class SceneSwitchTest : public ::testing::Test {
protected:
    void SetUp() override { MakeScene(); }

    // Stands for entering a new scene: the switch state starts afresh while loads_ and
    // coreLoopEnds_ keep adding up. The old controller is disposed first so that two never listen
    // to the shared popup and app state objects together.
    void MakeScene() {
        if (controller_) controller_->Dispose();
        core::config::ScenesConfig scenes;
        scenes.MainMenuSceneName = "menu";
        model_ = std::make_shared<SceneSwitchModel>(
            scenes, ad_, audio_, [this] { return activeScene_; }, input_);
        controller_ = std::make_shared<SceneSwitchController>(
            model_, appState_, popups_, tutorial_, [this](const std::string& name) { loads_.push_back(name); });
        coreLoopEnded_ = model_->CoreLoopEnded.Connect([this] { ++coreLoopEnds_; });
    }
    // The load function writes to loads_ through this, so the controller is shut down while the
    // fixture's fields still exist. It also means that every test must leave controller_ set.
    void TearDown() override { controller_->Dispose(); }

    std::shared_ptr<FakeInterstitial> ad_ = std::make_shared<FakeInterstitial>();
    std::shared_ptr<core::sdk::Audio> audio_ = std::make_shared<core::sdk::Audio>();
    std::shared_ptr<FakeInput> input_ = std::make_shared<FakeInput>();
    std::shared_ptr<core::state::AppStateModel> appState_ = std::make_shared<core::state::AppStateModel>();
    std::shared_ptr<core::timers::TimerModel> timers_ = std::make_shared<core::timers::TimerModel>();
    // Takes timers_ in its initialiser and so has to stay declared after it.
    std::shared_ptr<core::menuservices::InterstitialPopupModel> popups_ =
        std::make_shared<core::menuservices::InterstitialPopupModel>(
            std::make_shared<core::timers::TimerFactory>(timers_),
            std::make_shared<core::menuservices::InterstitialPopupsConfig>());
    std::shared_ptr<core::participants::TutorialModel> tutorial_ =
        std::make_shared<core::participants::TutorialModel>();
    std::string activeScene_ = "sumo";
    std::shared_ptr<SceneSwitchModel> model_;
    std::shared_ptr<SceneSwitchController> controller_;
    std::vector<std::string> loads_;
    int coreLoopEnds_ = 0;
    engine::Connection coreLoopEnded_;
};

TEST_F(SceneSwitchTest, MenuRoadWithoutAnAdLoadsTheMenuOnceAndEndsTheCoreLoop) {
    model_->RequestGoToMainMenu();
    model_->RequestGoToMainMenu();
    model_->RequestRestartScene();
    // A mode is selected so that the start request is turned down because a switch is under way,
    // not because there is nothing to start.
    model_->SelectedGameMode = "cube";
    model_->RequestStartGame();

    EXPECT_EQ(loads_, std::vector<std::string>{"menu"});
    EXPECT_EQ(coreLoopEnds_, 1);
    EXPECT_EQ(appState_->State(), core::state::AppState::SceneSwitch);
}

TEST_F(SceneSwitchTest, TutorialGoesStraightToTheMenu) {
    tutorial_->StartTutorial();
    model_->RequestGoToMainMenu();
    EXPECT_EQ(loads_, std::vector<std::string>{"menu"});
    EXPECT_FALSE(controller_->IsWaitingForPopup());
}

TEST_F(SceneSwitchTest, StartAndRestartDoNotEndTheCoreLoop) {
    model_->SelectedGameMode = "cube";
    model_->RequestStartGame();
    // The first model has used up its one switch, so the restart needs a new one. Start loads the
    // selected mode, "cube"; restart loads the active scene, "sumo".
    MakeScene();
    model_->RequestRestartScene();

    EXPECT_EQ(loads_, (std::vector<std::string>{"cube", "sumo"}));
    EXPECT_EQ(coreLoopEnds_, 0);
}

// A refused request must not claim the scene, or the player could no longer leave it; the menu
// request afterwards proves that the way is still open.
TEST_F(SceneSwitchTest, StartWithoutASelectedModeIsRefusedAndLeavesTheSceneFree) {
    model_->RequestStartGame();
    EXPECT_TRUE(loads_.empty());
    EXPECT_FALSE(model_->IsSwitchUnderWay());
    model_->RequestGoToMainMenu();
    EXPECT_EQ(loads_, std::vector<std::string>{"menu"});
}

// Listeners to PreSceneSwitch can do their last work before the load is asked for, and on the way
// to the menu the core loop is ended before either signal.
TEST_F(SceneSwitchTest, PreSceneSwitchComesJustBeforeTheSwitchRequest) {
    std::vector<std::string> order;
    engine::Connection pre = model_->PreSceneSwitch.Connect([&](const std::string& n) { order.push_back("pre " + n); });
    engine::Connection req =
        model_->SwitchSceneRequest.Connect([&](const std::string& n) { order.push_back("switch " + n); });
    engine::Connection end = model_->CoreLoopEnded.Connect([&] { order.push_back("core loop ended"); });
    model_->RequestGoToMainMenu();
    EXPECT_EQ(order, (std::vector<std::string>{"core loop ended", "pre menu", "switch menu"}));
}

TEST_F(SceneSwitchTest, ReadyInterstitialPausesUntilTheSwitchGoesOn) {
    ad_->ready = true;
    model_->RequestGoToMainMenu();

    // ASSERT is used because the checks below mean nothing unless the ad was really shown.
    ASSERT_EQ(ad_->placements, std::vector<std::string>{"menu"});
    EXPECT_FALSE(input_->enabled);
    EXPECT_TRUE(audio_->Pause());
    EXPECT_TRUE(loads_.empty());

    // The offer model has nothing to show after the ad: the switch goes on at once, with
    // input and audio back while the ad is still up.
    popups_->OnInterstitialStarted();
    EXPECT_EQ(loads_, std::vector<std::string>{"menu"});
    EXPECT_TRUE(input_->enabled);
    EXPECT_FALSE(audio_->Pause());
    EXPECT_EQ(coreLoopEnds_, 1);
}

// After the ad, both a repeated finish call and the popup model can try to continue. Only the
// first may load "sumo"; the later menu request comes too late and must not end the core loop
// either.
TEST_F(SceneSwitchTest, SecondFinishInterstitialPopupIsIgnored) {
    ad_->ready = true;
    model_->RequestRestartScene();
    ASSERT_EQ(ad_->placements, std::vector<std::string>{"gameplay_restart"});

    model_->FinishInterstitialPopup();
    model_->FinishInterstitialPopup();
    popups_->OnInterstitialStarted();
    model_->RequestGoToMainMenu();

    EXPECT_EQ(loads_, std::vector<std::string>{"sumo"});
    EXPECT_EQ(coreLoopEnds_, 0);
}

// The scene is already claimed while the ad is up, before anything has loaded, so the repeated
// requests neither show a second ad nor replace the menu as the target.
TEST_F(SceneSwitchTest, RequestsWhileWaitingForTheAdAreIgnored) {
    ad_->ready = true;
    model_->RequestGoToMainMenu();
    model_->RequestGoToMainMenu();
    model_->RequestRestartScene();
    EXPECT_EQ(ad_->placements.size(), 1u);

    model_->FinishInterstitialPopup();
    EXPECT_EQ(loads_, std::vector<std::string>{"menu"});
}

TEST_F(SceneSwitchTest, AdClosingAfterTheSceneIsGoneOnlyRestoresInputAndAudio) {
    ad_->ready = true;
    model_->RequestGoToMainMenu();
    model_->FinishInterstitialPopup();
    // The ad is still up; pausing again as another screen would.
    audio_->SetPause(true);
    input_->enabled = false;

    controller_->Dispose();
    controller_.reset();
    // The close callback is now held by the ad alone, so it has to work without touching the model
    // or controller.
    model_.reset();
    ad_->Close();

    EXPECT_FALSE(audio_->Pause());
    EXPECT_TRUE(input_->enabled);
    EXPECT_EQ(loads_, std::vector<std::string>{"menu"});
    // TearDown calls Dispose through controller_, which was reset above, so a new pair is needed.
    MakeScene();
}

TEST_F(SceneSwitchTest, AdClosingWithTheInputReceiverGoneStillUnpausesAudio) {
    ad_->ready = true;
    model_->RequestGoToMainMenu();
    // Gives up the fixture's reference while the ad is still up. Audio must be resumed even when
    // there is no receiver left to enable.
    input_.reset();
    ad_->Close();
    EXPECT_FALSE(audio_->Pause());
}

}  // namespace
