/*
 * Checks that the frame on the canvas and the network's banner come and go together. The view is
 * tested alone first, for its size and its click, and then in a fixture where a navigator switches
 * panels, a controller reacts and the layer runs frames until the banner state is Shown. Each
 * panel's screen carries a flag for the banner, and the controllers add a condition of their own:
 * the scene switch in the menu, the tutorial in a match. Controller and navigator share one event
 * bus, over which a closed offer becomes a request for one step back. The last test stands apart
 * and maps scene names to a kind of scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/menuservices/InterstitialPopupModel.h"
#include "core/participants/TutorialModel.h"
#include "core/state/AppStateModel.h"
#include "core/timers/TimerFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"
#include "platform/LocalRemoteConfig.h"
#include "services/ads/BannerAd.h"
#include "services/ads/DisableAdsService.h"
#include "services/banner/BannerAdCanvasView.h"
#include "services/banner/BannerFrames.h"
#include "services/banner/GameplayBannerAdController.h"
#include "services/banner/MainMenuBannerAdController.h"
#include "tests/services/LayerFixture.h"
#include "ui/screens/BasePanelController.h"
#include "ui/screens/BaseUiManager.h"
#include "ui/screens/UIEventBus.h"
#include "ui/screens/UIScreen.h"

namespace {

using services::ads::AdState;
using services::ads::BannerAd;
using services::ads::DisableAdsService;
using services::banner::BannerAdCanvasView;
using ui::screens::BaseUiManager;

// A frame of the layout's shape: a frame element with the remove-ads button inside.
engine::ui::Element& AddFrame(engine::ui::Element& root) {
    // Has to run before a view is built, because the view's constructor gets the canvas root and
    // nothing else that leads to the frame.
    engine::ui::Element& frame = root.AddChild(BannerAdCanvasView::kFrameName);
    frame.SetSizeDelta({320, 50});
    frame.AddChild(BannerAdCanvasView::kDisableAdsButtonName).AddWidget<engine::ui::Button>();
    return frame;
}

// Width and height go in as pixels and come out divided by the scale: 640 x 100 at scale 2 is
// expected as 320 x 50. The expected sizes are compared only when shown is true.
struct SizeCase {
    const char* name;
    float width, height, scale;
    bool shown;
    float expectWidth, expectHeight;
};

class FrameSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FrameSizeTest, SizeIsInCanvasUnitsAndAboutZeroHides) {
    const SizeCase& c = GetParam();
    engine::ui::Canvas canvas;
    engine::ui::Element& frame = AddFrame(canvas.Root());
    // The scale is handed over as a callable. It captures c by reference, which is fine because
    // the test parameter outlives the view.
    BannerAdCanvasView view(canvas.Root(), [&] { return c.scale; });
    EXPECT_FALSE(view.IsFrameShown()) << "starts hidden";
    // Shows the frame first, unless the scale is zero. A hidden row such as NanSize then proves
    // that a bad size takes down a frame that was up, and the Plain row proves that a second size
    // replaces the first.
    view.SetSize(640, 100);
    view.SetSize(c.width, c.height);
    EXPECT_EQ(view.IsFrameShown(), c.shown);
    if (c.shown) {
        EXPECT_FLOAT_EQ(frame.Transform().sizeDelta.x, c.expectWidth);
        EXPECT_FLOAT_EQ(frame.Transform().sizeDelta.y, c.expectHeight);
    }
}

// The hidden rows cover different ways to a useless size: one side zero, the smallest positive
// float, a zero scale, by which 320 cannot be divided into a finite width, and NaN, which compares
// false with every number and so slips past a plain "size <= 0" check. The lambda makes each row's
// name part of the test name, so the names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FrameSizeTest,
    ::testing::Values(SizeCase{"Plain", 320, 50, 1, true, 320, 50},
                      SizeCase{"HalfScale", 640, 100, 2, true, 320, 50},
                      SizeCase{"ZeroHeight", 320, 0, 1, false, 0, 0},
                      SizeCase{"ZeroWidth", 0, 50, 2, false, 0, 0},
                      SizeCase{"DenormalHeight", 320, std::numeric_limits<float>::denorm_min(), 1, false, 0, 0},
                      SizeCase{"ZeroScale", 320, 50, 0, false, 0, 0},
                      SizeCase{"NanSize", std::nanf(""), 50, 1, false, 0, 0}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST(BannerAdCanvasViewTest, ButtonRaisesTheClickUntilTheViewGoes) {
    engine::ui::Canvas canvas;
    engine::ui::Element& frame = AddFrame(canvas.Root());
    // The button belongs to the canvas tree, so the pointer stays good after the view is destroyed
    // at the end of the inner block.
    auto* button = frame.FindByName(BannerAdCanvasView::kDisableAdsButtonName)->GetWidget<engine::ui::Button>();
    int clicks = 0;
    {
        BannerAdCanvasView view(canvas.Root(), [] { return 1.0f; });
        engine::Connection c = view.DisableAdsButtonClick.Connect([&] { ++clicks; });
        button->onClick();
        EXPECT_EQ(clicks, 1);
    }
    // A handler left behind by the view would now run on a destroyed object. The handler count of
    // zero shows that the view removed it, not merely that the click had no effect.
    button->onClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->onClick.HandlerCount(), 0u);
}

// Has no behaviour of its own, so what the tests see comes from the screen's EnableBannerAd flag
// and from the navigator.
class Panel final : public ui::screens::BasePanelController<ui::screens::UIScreen> {
public:
    using BasePanelController::BasePanelController;
};

class Navigator final : public BaseUiManager {
public:
    // The front panel goes to the base as its first one, so the list must not be empty. All panels
    // are then added, the front one included, so that the tests can switch to each of them.
    Navigator(std::vector<PanelPtr> panels, ui::screens::UIEventBus& bus) : BaseUiManager(panels.front()), bus_(bus) {
        for (PanelPtr& panel : panels) AddPanel(panel);
    }
    void Switch(const PanelPtr& panel) { SwitchToPanel(panel, true, true); }

protected:
    // The connection is kept in a member so that the call with false can cut this very handler,
    // whose lambda holds the navigator's pointer.
    void Subscribe(bool subscribe) override {
        if (subscribe) back_ = bus_.GoBackRequest.Connect([this] { GoBack(); });
        else back_.Disconnect();
    }

private:
    ui::screens::UIEventBus& bus_;
    engine::Connection back_;
};

// The banner wrapper over the layer and the local network, a canvas with the frame, two
// panels (one with the banner, one without) and the offer model.
class BannerControllerTest : public ::testing::Test {
protected:
    enum class Kind { Menu, Match };

    void SetUp() override {
        canvas_.SetScreenSize({1280, 720});
        // A factor other than 1 lets the size checks tell pixels from canvas units: a view that
        // forgot to divide would give 640 and not 320.
        canvas_.SetConstantScaleFactor(2.0f);
        layer_.Start();
        // Set before the wrappers are bound to this config and before BannerAd takes up its remote
        // data below, so that the banner is already enabled when a controller asks for it.
        remote_->SetRemoteValue("ads_banner_enabled", true);
        layer_.BindWrappers(remote_);
        layer_.dpi = 320.0f;  // 640 x 100 pixels: 320 x 50 canvas units
        BannerAd::InitializeRemoteConfigData();
        AddFrame(canvas_.Root());
        bannerPanel_ = AddPanel("BannerPanel", true);
        plainPanel_ = AddPanel("PlainPanel", false);
        // Counts the requests on the bus, whether or not the navigator has a panel to go back to.
        back_ = bus_->GoBackRequest.Connect([this] { ++goBacks_; });
    }
    // The controller goes before the navigator it was built on, the reverse of Start. A test may
    // have disposed the controller itself, so Dispose has to bear a second call.
    void TearDown() override {
        if (controller_) controller_->Dispose();
        if (navigator_) navigator_->Dispose();
    }

    // The panel keeps hold of a screen that lives in the canvas tree. The flag is set here, before
    // any navigator or controller sees the panel.
    BaseUiManager::PanelPtr AddPanel(const std::string& name, bool banner) {
        engine::ui::Element& element = canvas_.Root().AddChild(name);
        auto& screen = element.AddWidget<ui::screens::UIScreen>();
        screen.EnableBannerAd = banner;
        return std::make_shared<Panel>(screen);
    }

    // The navigator opens `first`, then the controller starts, as the scope runs them.
    void Start(Kind kind, const BaseUiManager::PanelPtr& first) {
        // The navigator opens the front entry, so `first` leads. The conditional adds whichever of
        // the two panels `first` is not, so both can be switched to later.
        navigator_ = std::make_shared<Navigator>(
            std::vector<BaseUiManager::PanelPtr>{first, first == bannerPanel_ ? plainPanel_ : bannerPanel_}, *bus_);
        navigator_->Initialize();
        navigator_->PostInitialize();
        // The scale is read from the canvas each time the view asks, not fixed at this moment.
        view_ = std::make_shared<BannerAdCanvasView>(canvas_.Root(), [this] { return canvas_.ScaleFactor(); });
        // This copies popupsConfig_, so a test must fill PopupsDisplayOrder before it calls Start;
        // a later change to the member would not reach the model. Model and controller share the
        // one copy.
        auto popupConfig = std::make_shared<core::menuservices::InterstitialPopupsConfig>(popupsConfig_);
        popups_ = std::make_shared<core::menuservices::InterstitialPopupModel>(
            std::make_shared<core::timers::TimerFactory>(timers_), popupConfig);
        // Only the menu controller gets the app state, and only the match controller gets the
        // tutorial model, so a test of either condition has to pick the matching kind.
        if (kind == Kind::Menu) {
            controller_ = std::make_shared<services::banner::MainMenuBannerAdController>(navigator_, appState_, view_,
                                                                                         popups_, bus_, popupConfig);
        } else {
            controller_ = std::make_shared<services::banner::GameplayBannerAdController>(navigator_, view_, popups_,
                                                                                         bus_, popupConfig, tutorial_);
        }
        controller_->Start();
    }
    // The banner comes up some frames after it was asked for, so tests wait here after Start or a
    // switch before they look at the frame.
    bool RunUntilShown() {
        return layer_.RunUntil([] { return BannerAd::State() == AdState::Shown; });
    }
    // Asks the network itself, while IsFrameShown speaks only for the canvas. Tests check both,
    // since one could go while the other stays.
    bool Visible() { return layer_.sdk->IsBannerVisible("local_banner"); }

    test::LayerFixture layer_;
    std::shared_ptr<platform::LocalRemoteConfig> remote_ = std::make_shared<platform::LocalRemoteConfig>();
    // Declared before the panels, the view and the controller, so it is destroyed after them; they
    // work on elements that it owns.
    engine::ui::Canvas canvas_;
    BaseUiManager::PanelPtr bannerPanel_, plainPanel_;
    std::shared_ptr<ui::screens::UIEventBus> bus_ = std::make_shared<ui::screens::UIEventBus>();
    std::shared_ptr<core::state::AppStateModel> appState_ = std::make_shared<core::state::AppStateModel>();
    std::shared_ptr<core::participants::TutorialModel> tutorial_ = std::make_shared<core::participants::TutorialModel>();
    std::shared_ptr<core::timers::TimerModel> timers_ = std::make_shared<core::timers::TimerModel>();
    core::menuservices::InterstitialPopupsConfig popupsConfig_;
    std::shared_ptr<Navigator> navigator_;
    std::shared_ptr<BannerAdCanvasView> view_;
    std::shared_ptr<core::menuservices::InterstitialPopupModel> popups_;
    std::shared_ptr<services::banner::BannerAdController> controller_;
    engine::Connection back_;
    int goBacks_ = 0;
};

TEST_F(BannerControllerTest, MenuFrameFollowsTheBannerAcrossPanels) {
    Start(Kind::Menu, bannerPanel_);
    EXPECT_EQ(BannerAd::State(), AdState::ShowingInProgress);
    EXPECT_FALSE(view_->IsFrameShown()) << "no frame before the network shows the banner";
    ASSERT_TRUE(RunUntilShown());
    EXPECT_TRUE(view_->IsFrameShown());
    EXPECT_FLOAT_EQ(view_->Frame()->Transform().sizeDelta.x, 320.0f);
    EXPECT_FLOAT_EQ(view_->Frame()->Transform().sizeDelta.y, 50.0f);

    navigator_->Switch(plainPanel_);
    EXPECT_FALSE(view_->IsFrameShown());
    // The frame has to be gone at once, but the network's banner is given a few frames to follow.
    layer_.Frames(5);
    EXPECT_FALSE(Visible());
    navigator_->Switch(bannerPanel_);
    ASSERT_TRUE(RunUntilShown());
    EXPECT_TRUE(view_->IsFrameShown());
}

TEST_F(BannerControllerTest, MenuBannerGoesAsTheSceneSwitchBegins) {
    Start(Kind::Menu, bannerPanel_);
    ASSERT_TRUE(RunUntilShown());
    appState_->MainMenu();
    EXPECT_TRUE(view_->IsFrameShown()) << "only the switch hides it";
    appState_->StartSwitchingScenes();
    EXPECT_FALSE(view_->IsFrameShown());
    layer_.Frames(5);
    EXPECT_FALSE(Visible());
}

TEST_F(BannerControllerTest, MatchShowsTheBottomBannerOnlyOutsideTheTutorial) {
    // Set before Start, so that the controller already meets an active tutorial on the panel that
    // is open.
    tutorial_->SetTutorialActive(true);
    Start(Kind::Match, bannerPanel_);
    // Sixty frames give a wrongly requested banner time to arrive; a check straight after Start
    // would pass even with one on its way.
    layer_.Frames(60);
    EXPECT_NE(BannerAd::State(), AdState::Shown);
    EXPECT_FALSE(view_->IsFrameShown());
    tutorial_->SetTutorialActive(false);
    // Leaving the panel and coming back gives the controller a new panel change on which to look
    // at the tutorial again.
    navigator_->Switch(plainPanel_);
    navigator_->Switch(bannerPanel_);
    ASSERT_TRUE(RunUntilShown());
    EXPECT_TRUE(view_->IsFrameShown());
}

TEST_F(BannerControllerTest, StartOnAPanelWithoutBannerHidesTheMenusBanner) {
    // The menu's banner was up when the match scene came in.
    Start(Kind::Menu, bannerPanel_);
    ASSERT_TRUE(RunUntilShown());
    controller_->Dispose();
    navigator_->Dispose();
    // Builds a new navigator, view and controller over the same canvas and layer. BannerAd is
    // reached through static functions, so its state is not tied to the controller that was just
    // disposed.
    Start(Kind::Match, plainPanel_);
    EXPECT_FALSE(view_->IsFrameShown());
    layer_.Frames(5);
    EXPECT_FALSE(Visible());
}

TEST_F(BannerControllerTest, NoAdsHidesBannerAndFrameForGood) {
    Start(Kind::Match, bannerPanel_);
    ASSERT_TRUE(RunUntilShown());
    DisableAdsService::DisableAds();
    // Frame and state are checked before any frame runs, so both must change within the DisableAds
    // call itself.
    EXPECT_FALSE(view_->IsFrameShown());
    EXPECT_EQ(BannerAd::State(), AdState::Hidden);
    layer_.Frames(5);
    EXPECT_FALSE(Visible());
    // Returning to the banner panel would normally ask for a banner again, as the menu test shows.
    // Here it must not, even after sixty frames.
    navigator_->Switch(plainPanel_);
    navigator_->Switch(bannerPanel_);
    layer_.Frames(60);
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(view_->IsFrameShown());
}

TEST_F(BannerControllerTest, EveryClosedOfferAsksForOneStepBack) {
    popupsConfig_.PopupsDisplayOrder = {{"no_ads", true}};  // owned already
    Start(Kind::Menu, bannerPanel_);
    navigator_->Switch(plainPanel_);
    // The switch left the banner panel in the history, which gives the step back below somewhere
    // to go.
    ASSERT_EQ(navigator_->HistoryDepth(), 1u);
    // The whole chain runs inside this call: the click opens the offer, the owned offer closes,
    // the bus gets the request, the counter goes to 1 and the navigator returns to the banner
    // panel. No frame is needed.
    canvas_.Root().FindByName(BannerAdCanvasView::kDisableAdsButtonName)->GetWidget<engine::ui::Button>()->onClick();
    EXPECT_EQ(goBacks_, 1) << "the owned offer closes at once";
    EXPECT_EQ(navigator_->CurrentPanel(), bannerPanel_);
    popups_->ShowTimedPopup();
    EXPECT_EQ(goBacks_, 2);
    controller_->Dispose();
    popups_->ShowTimedPopup();
    EXPECT_EQ(goBacks_, 2) << "nothing after Dispose";
}

TEST_F(BannerControllerTest, RemoveAdsButtonOpensTheNoAdsOffer) {
    // With false the offer is not owned, so it stays open after the click, and the step back is
    // asked for only once ClosePopup runs.
    popupsConfig_.PopupsDisplayOrder = {{"no_ads", false}};
    Start(Kind::Match, bannerPanel_);
    int shows = 0;
    engine::Connection c = popups_->ShowPopupRequest.Connect([&] { ++shows; });
    canvas_.Root().FindByName(BannerAdCanvasView::kDisableAdsButtonName)->GetWidget<engine::ui::Button>()->onClick();
    EXPECT_EQ(shows, 1);
    ASSERT_TRUE(popups_->CurrentPopup().has_value());
    EXPECT_EQ(popups_->CurrentPopup()->Id, "no_ads");
    EXPECT_EQ(goBacks_, 0);
    popups_->ClosePopup();
    EXPECT_EQ(goBacks_, 1);
}

TEST(BannerFramesTest, SceneKindComesFromTheScenesConfig) {
    core::config::ScenesConfig scenes;
    scenes.MainMenuSceneName = "menu";
    // The second mode has two scenes, so that a scene which is not the first of its mode is looked
    // up as well. It is the second name of each pair that counts: "mode_cube_b", not "cube2".
    scenes.GameModesInfo = {{{{"sumo", "mode_sumo"}}}, {{{"cube", "mode_cube"}, {"cube2", "mode_cube_b"}}}};
    using services::banner::BannerFrames;
    using services::banner::BannerScene;
    const std::pair<const char*, BannerScene> cases[] = {{"menu", BannerScene::Menu},     {"mode_sumo", BannerScene::Match},
                                                         {"mode_cube_b", BannerScene::Match}, {"boot", BannerScene::None},
                                                         {"", BannerScene::None}};
    for (const auto& [scene, kind] : cases) EXPECT_EQ(BannerFrames::SceneKind(scene, scenes), kind) << scene;
}

}  // namespace
