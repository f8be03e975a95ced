/*
 * Loads the real touch layouts into a bare scene and drives the view that owns them. One group of
 * tests checks which scheme is visible and that button flags carry over between schemes; another
 * checks how gauge values reach the nitro button and the ad button. The rest cover releasing held
 * controls on a switch, tilt input, and the HUD's choice between its own bar and the touch button.
 * Most checks look widgets up by name in a scheme's canvas, so renaming one in a layout breaks
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetRegistry.h"
#include "engine/world/WorldServices.h"
#include "gameplay/abilities/AbilitiesHudView.h"
#include "gameplay/abilities/MobileInputView.h"

namespace gameplay::abilities {
namespace {

using core::settings::MobileControlsMode;

// Only readiness matters in these tests, so showing an ad does nothing and runs neither callback.
struct ReadyAds final : IRewardedAds {
    bool IsReady() const override { return ready; }
    void Show(const std::string&, std::function<void()>, std::function<void()>) override {}
    bool ready = true;
};

// The four touch layouts loaded into a bare scene (no renderer, no physics).
class TouchSchemes : public ::testing::Test {
protected:
    // The result keeps a pointer to the registry, which must therefore outlive the services built
    // from it.
    static engine::world::WorldFacilities Facilities(engine::ui::WidgetRegistry& widgets) {
        engine::world::WorldFacilities facilities;
        facilities.widgets = &widgets;
        facilities.assetsRoot = CP_ASSETS_DIR;
        return facilities;
    }
    // Gives null for a name the layout lacks. The layout test relies on that, while the other
    // tests use the result unchecked.
    engine::ui::Element* Find(MobileControlsMode mode, const char* name) {
        return view->SchemeCanvas(mode)->GetCanvas().FindByName(name);
    }
    bool Shown(MobileControlsMode mode) { return view->SchemeCanvas(mode)->GetGameObject().ActiveSelf(); }

    // The order of these members matters: the widgets come before the services that point to them,
    // and the view comes last because it is built from the scene, services, input and ads. It is
    // also destroyed first.
    engine::ui::WidgetRegistry widgets = engine::ui::WidgetRegistry::WithStandardWidgets();
    engine::world::WorldServices services{Facilities(widgets)};
    engine::scene::ComponentRegistry registry;
    engine::scene::SceneManager scene{engine::scene::AssetPaths{CP_ASSETS_DIR}, registry};
    engine::input::InputSystem input;
    std::shared_ptr<ReadyAds> ads = std::make_shared<ReadyAds>();
    std::shared_ptr<MobileInputView> view =
        std::make_shared<MobileInputView>(scene, services, input, ads, MobileInputView::Settings{});
};

// Each scheme must have the six shared controls and its own steering control, 7 lookups for each
// and 28 in all.
TEST_F(TouchSchemes, EveryLayoutHasItsControls) {
    const char* common[] = {"LookArea", "ZoomSlider", "JumpButton", "ShootButton", "NitroButton", "AdButton"};
    const std::pair<MobileControlsMode, const char*> steering[] = {{MobileControlsMode::Buttons, "SteerRightButton"},
                                                                   {MobileControlsMode::Joystick, "StickArea"},
                                                                   {MobileControlsMode::Wheel, "Wheel"},
                                                                   {MobileControlsMode::Tilt, "TiltHint"}};
    for (const auto& [mode, steer] : steering) {
        for (const char* name : common) EXPECT_NE(Find(mode, name), nullptr) << static_cast<int>(mode) << " " << name;
        EXPECT_NE(Find(mode, steer), nullptr) << steer;
    }
}

// Nothing shows before Show; then only the chosen scheme, with the jump and shoot buttons as
// they were set before the switch.
TEST_F(TouchSchemes, SelectingASchemeShowsOnlyItAndKeepsTheButtonFlags) {
    for (int mode = 0; mode < 4; ++mode) EXPECT_FALSE(Shown(static_cast<MobileControlsMode>(mode)));
    // The two flags get opposite values, so a view that reset both buttons to one default would
    // fail on one of them. They are set before Show, when no scheme is visible yet.
    view->SetJumpButtonActive(true);
    view->SetShootButtonActive(false);
    view->Show();
    EXPECT_TRUE(Shown(MobileControlsMode::Buttons));
    for (int target = 0; target < 4; ++target) {
        const auto mode = static_cast<MobileControlsMode>(target);
        view->SelectControlScheme(mode);
        // Looks at all four schemes after each switch, which catches a previous one left visible
        // as well as a chosen one that stays hidden.
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(Shown(static_cast<MobileControlsMode>(other)), other == target) << target << " vs " << other;
        EXPECT_TRUE(Find(mode, "JumpButton")->ActiveSelf());
        EXPECT_FALSE(Find(mode, "ShootButton")->ActiveSelf());
    }
    view->SetShootButtonActive(true);
    EXPECT_TRUE(Find(MobileControlsMode::Tilt, "ShootButton")->ActiveSelf());
}

TEST_F(TouchSchemes, TheTouchNitroGaugeFillsAndOffersTheAdRefillOnlyWhileLockedAndAnAdIsReady) {
    view->Show();
    // The fill is the value's place in its range: (25 - 0) / (100 - 0) = 0.25.
    view->SetValues(25.0f, 0.0f, 100.0f, false);
    auto* fill = Find(MobileControlsMode::Buttons, "NitroButton")->FindByName("Fill")->GetWidget<engine::ui::Image>();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);
    EXPECT_FALSE(Find(MobileControlsMode::Buttons, "AdButton")->ActiveSelf());
    // The ad button needs both conditions. Here the tank is locked with an ad ready; the next
    // calls take away first the lock and then the ad, and either one is enough to hide it.
    view->SetValues(0.0f, 0.0f, 100.0f, true);
    EXPECT_TRUE(Find(MobileControlsMode::Buttons, "AdButton")->ActiveSelf());
    view->SetValues(100.0f, 0.0f, 100.0f, false);
    EXPECT_FALSE(Find(MobileControlsMode::Buttons, "AdButton")->ActiveSelf());
    ads->ready = false;
    // The change in readiness is followed by a new gauge update, which is when the ad button is
    // expected to reflect it.
    view->SetValues(0.0f, 0.0f, 100.0f, true);
    EXPECT_FALSE(Find(MobileControlsMode::Buttons, "AdButton")->ActiveSelf());
    // A car without nitro hides the button in every scheme.
    view->SetActive(false);
    // Checked on the wheel scheme, which is not the one on show, to prove that the flag reaches
    // hidden schemes too.
    EXPECT_FALSE(Find(MobileControlsMode::Wheel, "NitroButton")->ActiveSelf());
}

TEST_F(TouchSchemes, SwitchingSchemesLetsGoOfHeldControlsAndTiltUsesTheTiltKeys) {
    view->Show();
    engine::ui::PointerEventData event;
    auto* gas = Find(MobileControlsMode::Buttons, "GasButton")->GetWidget<input::OnScreenButton>();
    // The press is not followed by a pointer-up event. The switch itself has to let go, or the gas
    // would stay at 1 with its button hidden.
    gas->OnPointerDown(event);
    // A single axis is read from the x part of the value, even though this control is the stick's
    // y axis.
    EXPECT_EQ(input.ReadControl(*engine::input::ParseControlPath("<Gamepad>/leftStick/y")).x, 1.0f);
    view->SelectControlScheme(MobileControlsMode::Tilt);
    EXPECT_EQ(input.ReadControl(*engine::input::ParseControlPath("<Gamepad>/leftStick/y")).x, 0.0f);
    input.GetAccelerometer().SetEnabled(true);
    // The order is write, update, then tick: the key has to be in the input system before the tilt
    // is sampled. A full press of q comes out as -1.
    input.WriteControl(*engine::input::ParseControlPath("<Keyboard>/q"), {1.0f, 0.0f});
    input.Update(0.0);
    view->TickTilt();
    EXPECT_EQ(view->Tilt().SentValue(), -1.0f);
}

TEST_F(TouchSchemes, TheHudRoutesTheGaugeToTheKeyboardBarOrTheTouchButton) {
    AbilitiesHudView hud(scene, services, view);
    hud.ShowKeyboardHud();
    EXPECT_TRUE(hud.GaugeShown());
    hud.SetValues(50.0f, 0.0f, 100.0f, false);
    EXPECT_FLOAT_EQ(hud.GaugeFill(), 0.5f);
    // This call does more than return the view. It hands the gauge over to the touch button, so
    // the keyboard bar that was visible above is hidden afterwards.
    ASSERT_EQ(hud.MobileInput(), view.get());
    EXPECT_FALSE(hud.GaugeShown()) << "the touch button shows the tank instead";
    view->Show();
    hud.SetValues(75.0f, 0.0f, 100.0f, false);
    // The bar keeps its old 0.5 while the touch button moves to 0.75, so a value goes to one gauge
    // and not to both.
    EXPECT_FLOAT_EQ(hud.GaugeFill(), 0.5f);
    auto* fill = Find(MobileControlsMode::Buttons, "NitroButton")->FindByName("Fill")->GetWidget<engine::ui::Image>();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.75f);
    EXPECT_FALSE(hud.CrosshairShown());
    hud.ActivateCrosshair(true);
    // The HUD passes this flag on to the touch view, which is why the button is looked up in the
    // layout and not in the HUD.
    hud.SetShootButtonActive(true);
    EXPECT_TRUE(hud.CrosshairShown());
    EXPECT_TRUE(Find(MobileControlsMode::Buttons, "ShootButton")->ActiveSelf());
}

}  // namespace
}  // namespace gameplay::abilities
