/*
 * Exercises screens and the navigator that switches between them, mainly by comparing a log of
 * events with the expected order. Base screens finish showing and closing inside the call, while
 * tweened screens need frames, which the tests supply by hand through the tween manager. The
 * navigator announces a new panel first, closes what is open, and opens the new panel once a close
 * has finished; requests made in between are dropped. The fixture subscribes to screens and
 * navigator before anything opens, so the log also holds the initial opening.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"
#include "ui/screens/BasePanelController.h"
#include "ui/screens/BaseUiManager.h"
#include "ui/screens/UIEventBus.h"
#include "ui/screens/UIScreen.h"
#include "ui/screens/UIScreenTween.h"
#include "ui/screens/UITweenPanel.h"

namespace {

using ui::screens::BasePanelController;
using ui::screens::BaseUiManager;
using ui::screens::IPanelController;
using ui::screens::TweenDirection;
using ui::screens::UIScreen;
using ui::screens::UIScreenTween;
using ui::screens::UITweenPanel;

// Adds a name to the controller, so log entries can tell panels apart. The name lives here and not
// in the view, and so remains readable after the screen is destroyed.
class PanelController final : public BasePanelController<UIScreen> {
public:
    PanelController(UIScreen& view, std::string name) : BasePanelController(view), name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

// A navigator whose requests the test makes directly.
class TestNavigator final : public BaseUiManager {
public:
    // The list must not be empty: its first panel becomes the initial one, and is also added along
    // with the others.
    TestNavigator(std::vector<PanelPtr> panels, ui::screens::UIEventBus& bus)
        : BaseUiManager(panels.front()), bus_(bus) {
        for (auto& panel : panels) AddPanel(panel);
    }
    using BaseUiManager::CloseOverlayPanel;
    using BaseUiManager::GoBack;
    using BaseUiManager::OpenOverlayPanel;
    void Switch(const PanelPtr& panel) { SwitchToPanel(panel, true, true); }

protected:
    // Both directions are handled here, so the connection made on subscribing is the one that is
    // cut later. The lambda captures this, which is why it must not stay connected past the
    // navigator's life.
    void Subscribe(bool subscribe) override {
        if (subscribe) {
            back_ = bus_.GoBackRequest.Connect([this] { GoBack(); });
        } else {
            back_.Disconnect();
        }
    }

private:
    ui::screens::UIEventBus& bus_;
    engine::Connection back_;
};

// The cast holds because the panels in these tests all come from the fixture's Panel helper, which
// creates this type.
std::string NameOf(IPanelController& panel) { return static_cast<PanelController&>(panel).Name(); }

// Screens on one canvas, base or tweened with one sliding panel of 200 x 100, and a log of
// what they and the navigator report.
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override { canvas_.SetScreenSize({800, 600}); }

    UIScreen& AddBaseScreen(const std::string& name) {
        auto& element = canvas_.Root().AddChild(name);
        // The element is switched off before the widget is added, so the screen starts closed and
        // the first SetActive(true) is a real opening.
        element.SetActive(false);
        return Watch(element.AddWidget<UIScreen>(), name);
    }

    UIScreenTween& AddTweenScreen(const std::string& name, TweenDirection direction = TweenDirection::Up) {
        auto& element = canvas_.Root().AddChild(name);
        element.SetActive(false);
        auto& screen = element.AddWidget<UIScreenTween>(tweens_);
        auto& panelElement = element.AddChild("Slide");
        // With anchors and pivot at zero, the position is that of the panel's lower left corner,
        // which keeps the closed positions easy to work out by hand.
        panelElement.SetAnchors({0, 0}, {0, 0});
        panelElement.SetPivot({0, 0});
        panelElement.SetSizeDelta({200, 100});
        panelElement.SetAnchoredPosition({10, 20});
        auto& panel = panelElement.AddWidget<UITweenPanel>(tweens_);
        // Must come after the position is set, since it takes the current (10, 20) as the place
        // the panel slides back to.
        panel.CaptureOpenPosition();
        panel.SetCloseDirection(direction);
        // Five of the 0.1 s frames that Run supplies, so Run(2) stops mid-slide and Run(10) is
        // more than enough for one slide.
        panel.SetDuration(0.5f);
        screen.AddTweenPanel(&panel);
        Watch(screen, name);
        return screen;
    }

    // The handlers copy the name, because they run long after this call has returned. The
    // connections go to the fixture's list to stay alive for the test.
    UIScreen& Watch(UIScreen& screen, const std::string& name) {
        connections_ += screen.BeginShowing.Connect([this, name](UIScreen&) { log_.push_back("beginShow:" + name); });
        connections_ += screen.Shown.Connect([this, name](UIScreen&) { log_.push_back("shown:" + name); });
        connections_ += screen.BeginClosing.Connect([this, name](UIScreen&) { log_.push_back("beginClose:" + name); });
        connections_ += screen.Closed.Connect([this, name](UIScreen&) { log_.push_back("closed:" + name); });
        return screen;
    }

    std::shared_ptr<PanelController> Panel(UIScreen& screen, const std::string& name) {
        return std::make_shared<PanelController>(screen, name);
    }

    std::unique_ptr<TestNavigator> Navigator(std::vector<BaseUiManager::PanelPtr> panels) {
        auto navigator = std::make_unique<TestNavigator>(std::move(panels), bus_);
        // Connected before Initialize and PostInitialize, otherwise the first "changed" entry
        // would be missing from the log.
        connections_ += navigator->CurrentPanelChanged.Connect(
            [this](IPanelController& p) { log_.push_back("changed:" + NameOf(p)); });
        navigator->Initialize();
        navigator->PostInitialize();
        return navigator;
    }

    // Unscaled frames of 0.1 s with the game clock stopped.
    void Run(int frames) {
        // A game time step of 0 means that slides advance only if they run on unscaled time, as
        // for a menu over a paused game.
        for (int i = 0; i < frames; ++i) tweens_.Update(0.0f, 0.1f);
    }
    // Empties the log while returning it, so the next check sees only what happened since.
    std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

    engine::tween::TweenManager tweens_;
    engine::ui::Canvas canvas_;
    ui::screens::UIEventBus bus_;
    std::vector<std::string> log_;
    // Declared last and so destroyed first, before the log and the canvas that the handlers and
    // their screens belong to.
    engine::ConnectionList connections_;
};

using Log = std::vector<std::string>;

TEST_F(NavigationTest, BaseScreenShowsAndClosesAtOnceInEventOrder) {
    UIScreen& screen = AddBaseScreen("A");
    screen.SetActive(true);
    // A repeated request on an open screen adds no events, so the log holds a single pair.
    screen.SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"beginShow:A", "shown:A"}));
    EXPECT_TRUE(screen.Active());
    EXPECT_TRUE(screen.Owner().ActiveSelf());
    screen.SetActive(false);
    EXPECT_EQ(TakeLog(), (Log{"beginClose:A", "closed:A"}));
    EXPECT_FALSE(screen.Owner().ActiveSelf());
}

TEST_F(NavigationTest, TheFirstSwitchOpensTheInitialPanelWithoutHistory) {
    auto a = Panel(AddBaseScreen("A"), "A");
    auto b = Panel(AddBaseScreen("B"), "B");
    auto nav = Navigator({a, b});
    // The change is announced before the panel opens. Nothing was open before it, so there is
    // nothing to push and the history stays at 0.
    EXPECT_EQ(TakeLog(), (Log{"changed:A", "beginShow:A", "shown:A"}));
    EXPECT_EQ(nav->HistoryDepth(), 0u);
    EXPECT_TRUE(a->Active());
    EXPECT_FALSE(nav->InTransition());
}

TEST_F(NavigationTest, CurrentPanelChangedComesOnEveryAcceptedRequestBeforeAnythingCloses) {
    auto a = Panel(AddBaseScreen("A"), "A");
    auto b = Panel(AddBaseScreen("B"), "B");
    auto nav = Navigator({a, b});
    TakeLog();
    // The depth of 1 checked below comes from this switch alone, which pushes A.
    nav->Switch(b);
    EXPECT_EQ(TakeLog(), (Log{"changed:B", "beginClose:A", "closed:A", "beginShow:B", "shown:B"}));
    // The same panel again: raised, nothing pushed, the panel stays open.
    nav->Switch(b);
    EXPECT_EQ(TakeLog(), (Log{"changed:B"}));
    EXPECT_EQ(nav->HistoryDepth(), 1u);
    EXPECT_TRUE(b->Active());
}

TEST_F(NavigationTest, BackWalksTheChainAndAnEmptyHistoryDoesNothing) {
    auto a = Panel(AddBaseScreen("A"), "A");
    auto b = Panel(AddBaseScreen("B"), "B");
    auto c = Panel(AddBaseScreen("C"), "C");
    auto nav = Navigator({a, b, c});
    // Each switch pushes the panel being left: A, then B. Going back pops them in reverse without
    // pushing C or B again, so the depth falls from 2 to 0.
    nav->Switch(b);
    nav->Switch(c);
    EXPECT_EQ(nav->HistoryDepth(), 2u);
    bus_.GoBack();
    EXPECT_EQ(nav->CurrentPanel(), b);
    bus_.GoBack();
    EXPECT_EQ(nav->CurrentPanel(), a);
    EXPECT_EQ(nav->HistoryDepth(), 0u);
    TakeLog();
    // With no entry left, the request raises no event and A stays open.
    bus_.GoBack();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(a->Active());
    EXPECT_FALSE(b->Active());
    EXPECT_FALSE(c->Active());
}

TEST_F(NavigationTest, ARequestDuringATweenedCloseIsDroppedAndGoBackLosesItsEntry) {
    auto a = Panel(AddTweenScreen("A"), "A");
    auto b = Panel(AddBaseScreen("B"), "B");
    auto c = Panel(AddBaseScreen("C"), "C");
    auto nav = Navigator({a, b, c});
    Run(10);  // A's show ends
    ASSERT_TRUE(a->PanelView()->Active());
    // B becomes the current panel at once, while A is still sliding out and B has not opened yet.
    // This gap is where further requests are refused.
    nav->Switch(b);
    EXPECT_TRUE(nav->InTransition());
    nav->Switch(c);  // dropped
    EXPECT_EQ(nav->CurrentPanel(), b);
    bus_.GoBack();  // pops A and switches nowhere
    EXPECT_EQ(nav->HistoryDepth(), 0u);
    EXPECT_EQ(nav->CurrentPanel(), b);
    // Lets A's close finish, which opens B. C must stay closed, as its dropped request is not kept
    // for later.
    Run(10);
    EXPECT_FALSE(nav->InTransition());
    EXPECT_TRUE(b->Active());
    EXPECT_TRUE(b->PanelView()->Active());
    EXPECT_FALSE(a->PanelView()->Active());
    EXPECT_FALSE(c->Active());
}

TEST_F(NavigationTest, ASynchronousCloseOpensTheNewPanelBeforeTheOthersAreTold) {
    auto a = Panel(AddBaseScreen("A"), "A");
    auto overlay = Panel(AddBaseScreen("O"), "O");
    auto b = Panel(AddBaseScreen("B"), "B");
    auto nav = Navigator({a, b});
    // The overlay was not among the navigator's own panels, and it is open on top of A when the
    // switch comes.
    nav->OpenOverlayPanel(overlay);
    TakeLog();
    nav->Switch(b);
    // O finishes closing inside the call that asks it to, and that is enough to open B. Only
    // afterwards is A told to close, so for a moment A and B are both open.
    EXPECT_EQ(TakeLog(), (Log{"changed:B", "beginClose:O", "closed:O", "beginShow:B", "shown:B", "beginClose:A",
                              "closed:A"}));
}

TEST_F(NavigationTest, ACloseDuringTheCurrentPanelsShowIsCarriedOutWhenTheShowEnds) {
    auto a = Panel(AddTweenScreen("A"), "A");
    auto b = Panel(AddBaseScreen("B"), "B");
    auto c = Panel(AddBaseScreen("C"), "C");
    auto nav = Navigator({a, b, c});
    // 0.2 s of a 0.5 s slide, so A is neither fully shown nor closed when the switch arrives.
    Run(2);  // A still sliding in
    TakeLog();
    nav->Switch(b);
    EXPECT_TRUE(nav->InTransition());
    // Three frames finish the show and five more the close, within the ten given. The log has
    // "shown:A" before "beginClose:A": the close waits for the show instead of cutting it short.
    Run(10);
    EXPECT_EQ(TakeLog(), (Log{"changed:B", "shown:A", "beginClose:A", "closed:A", "beginShow:B", "shown:B"}));
    EXPECT_FALSE(nav->InTransition()) << "the navigator is never stuck";
    // A further switch still works, so the delayed close has left no lock behind.
    nav->Switch(c);
    EXPECT_TRUE(c->Active());
}

TEST_F(NavigationTest, DisposeUnsubscribesFromTheBusAndCleansUp) {
    auto a = Panel(AddBaseScreen("A"), "A");
    auto b = Panel(AddBaseScreen("B"), "B");
    auto nav = Navigator({a, b});
    // Puts A into the history, so a GoBack that still arrived after Dispose would have somewhere
    // to go and would change the current panel.
    nav->Switch(b);
    nav->Dispose();
    bus_.GoBack();
    EXPECT_EQ(nav->CurrentPanel(), b);
}

TEST_F(NavigationTest, AControllerOutlivingItsScreenDoesNothing) {
    UIScreen& screen = AddBaseScreen("A");
    auto a = Panel(screen, "A");
    // The controller is left holding a screen that no longer exists. Its view must then read as
    // null, and requests must return without starting a transition.
    screen.Owner().Destroy();
    EXPECT_EQ(a->PanelView(), nullptr);
    a->SetActive(true);
    EXPECT_FALSE(a->InTransition());
}

struct DirectionCase {
    TweenDirection direction;
    engine::Vec2 closed;
};

// Combines the navigation fixture with a parameter, to reuse AddTweenScreen for each direction.
class ClosedPositionTest : public NavigationTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(ClosedPositionTest, IsOneSizeAwayInTheCloseDirection) {
    UIScreenTween& screen = AddTweenScreen("A", GetParam().direction);
    auto* panel = screen.Owner().Find("Slide")->GetWidget<UITweenPanel>();
    EXPECT_EQ(panel->ClosedPosition(), GetParam().closed);
}

// From (10, 20) with a size of 200 x 100: up is 20 + 100 = 120, down 20 - 100 = -80, left 10 - 200
// = -190, right 10 + 200 = 210. None gives the same place as up.
INSTANTIATE_TEST_SUITE_P(Directions, ClosedPositionTest,
                         ::testing::Values(DirectionCase{TweenDirection::Up, {10, 120}},
                                           DirectionCase{TweenDirection::None, {10, 120}},
                                           DirectionCase{TweenDirection::Down, {10, -80}},
                                           DirectionCase{TweenDirection::Left, {-190, 20}},
                                           DirectionCase{TweenDirection::Right, {210, 20}}));

TEST_F(NavigationTest, ATweenedScreenFlipsActiveOnlyWhenItsSlideEnds) {
    UIScreenTween& screen = AddTweenScreen("A");
    engine::ui::Element& slide = *screen.Owner().Find("Slide");
    screen.SetActive(true);
    EXPECT_FALSE(screen.Active());
    EXPECT_TRUE(screen.ShowingInProcess());
    Run(2);
    EXPECT_FALSE(screen.Active());
    // The slide starts above, at y 120, and ends at 20, so partway through it has to be greater
    // than 20.
    EXPECT_GT(slide.Transform().anchoredPosition.y, 20.0f);
    // Seven frames in total, more than the five of the slide, after which the position must equal
    // the captured one exactly.
    Run(5);
    EXPECT_TRUE(screen.Active());
    EXPECT_EQ(slide.Transform().anchoredPosition, engine::Vec2(10, 20));
    screen.SetActive(false);
    Run(2);
    EXPECT_TRUE(screen.Active()) << "true during the close";
    Run(5);
    EXPECT_FALSE(screen.Active());
    EXPECT_FALSE(slide.ActiveSelf());
    EXPECT_FALSE(screen.Owner().ActiveSelf());
}

TEST_F(NavigationTest, ANewShowCompletesTheRunningOne) {
    UIScreenTween& screen = AddTweenScreen("A");
    screen.SetActive(true);
    Run(2);
    TakeLog();
    screen.SetActive(true);  // still not Active, so accepted
    // The new request is announced first. "shown:A" then belongs to the old slide being completed,
    // because the fresh one has not had a frame yet.
    EXPECT_EQ(TakeLog(), (Log{"beginShow:A", "shown:A"}));
    EXPECT_TRUE(screen.RunningSequence().IsActive()) << "a fresh slide runs";
}

TEST_F(NavigationTest, ASlideCutShortStillSettlesTheScreen) {
    UIScreenTween& screen = AddTweenScreen("A");
    engine::ui::Element& slide = *screen.Owner().Find("Slide");
    screen.SetActive(true);
    Run(2);
    // A handle of its own is taken first, so the kill goes to the slide that was running whatever
    // the screen does with its member meanwhile.
    engine::tween::Sequence running = screen.RunningSequence();
    running.Kill();
    // Killing the show leads to the same end as finishing it: active, at the open position, with
    // "shown" raised once.
    EXPECT_TRUE(screen.Active());
    EXPECT_FALSE(screen.ShowingInProcess());
    EXPECT_EQ(slide.Transform().anchoredPosition, engine::Vec2(10, 20));

    screen.SetActive(false);
    Run(2);
    // Cuts the close short from outside the screen; it must still end closed and raise "closed",
    // or a navigator waiting for it would never go on.
    tweens_.KillAll();  // the scene's tweens cleared
    EXPECT_FALSE(screen.Active());
    EXPECT_FALSE(screen.ClosingInProcess());
    EXPECT_FALSE(slide.ActiveSelf());
    EXPECT_EQ(TakeLog(), (Log{"beginShow:A", "shown:A", "beginClose:A", "closed:A"}));
}

TEST_F(NavigationTest, WithoutAnimationATweenedScreenActsAsABaseScreen) {
    UIScreenTween& screen = AddTweenScreen("A");
    screen.EnableAnimation = false;
    screen.SetActive(true);
    // No frames are run before this check, so the screen has to open within the call.
    EXPECT_TRUE(screen.Active());
    EXPECT_EQ(TakeLog(), (Log{"beginShow:A", "shown:A"}));
}

TEST_F(NavigationTest, ScreenAsksItsCameraAngleOnShowOnly) {
    UIScreen& screen = AddBaseScreen("A");
    auto angle = std::make_shared<core::menuservices::CameraAngleView>();
    std::vector<float> asked;
    auto connection = angle->ActivateRequested.Connect([&](float d) { asked.push_back(d); });
    screen.SetCameraAngle(angle);
    screen.SetActive(true);
    screen.SetActive(false);
    // One entry after both a show and a close, so closing sends no second request.
    EXPECT_EQ(asked, (std::vector<float>{0.4f}));
}

}  // namespace
