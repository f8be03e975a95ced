/*
 * Builds toggle widgets on a bare canvas, drives them by clicks and by code, and checks both the
 * state they end in and the order of the events they raise. The switch tests share a fixture that
 * names each switch and logs its events as text, so one expected list covers several switches at
 * once. Slides advance when a test updates the tween manager by hand, so timing is exact. The
 * remaining tests build their own canvas and record what the group, button, tab or picker widget
 * reports.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/toggles/ButtonToggle.h"
#include "ui/toggles/CyclableValueSettingView.h"
#include "ui/toggles/TabManagerView.h"
#include "ui/toggles/ToggleGroupView.h"
#include "ui/toggles/ToggleSwitch.h"
#include "ui/toggles/ToggleSwitchColorChange.h"
#include "ui/toggles/ToggleSwitchGroupManager.h"

namespace {

using ui::toggles::ToggleSwitch;
using ui::toggles::ToggleSwitchGroupManager;

// Members are destroyed in reverse order: the connections go before the log their callbacks append
// to, and the canvas with its switches goes before the tween manager those switches were given.
// Keep this order when adding fields.
class SwitchTest : public ::testing::Test {
protected:
    // The slider child is added before the switch is created and set up, because a switch that
    // finds none logs a message on the way. Listeners are connected after Setup, so the log starts
    // with what happens later. The name is captured by value since the callbacks outlive this
    // call.
    ToggleSwitch& AddSwitch(engine::ui::Element& parent, const std::string& name, bool withSlider = true) {
        auto& element = parent.AddChild(name);
        if (withSlider) element.AddChild("Slider").AddWidget<engine::ui::Slider>();
        auto& toggle = element.AddWidget<ToggleSwitch>(tweens_);
        toggle.Setup();
        connections_ += toggle.ToggleOn.Connect([this, name] { log_.push_back(name + " on"); });
        connections_ += toggle.ToggleOff.Connect([this, name] { log_.push_back(name + " off"); });
        connections_ += toggle.ValueChanged.Connect(
            [this, name](bool v) { log_.push_back(name + " changed " + (v ? "true" : "false")); });
        return toggle;
    }
    // Hands over the events gathered since the last call and leaves the log empty. A call whose
    // result is dropped serves to discard the events of a step that is not under test.
    std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }
    // Scaled time stays at zero here, so a tween that follows the game clock would not move at
    // all; the slide must run on unscaled time to pass.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) tweens_.Update(0.0f, 0.05f);
    }

    engine::tween::TweenManager tweens_;
    engine::ui::Canvas canvas_;
    std::vector<std::string> log_;
    engine::ConnectionList connections_;
};

using Log = std::vector<std::string>;

TEST_F(SwitchTest, AClickSlidesOnUnscaledTimeAndCodeSetsOnlyWhileInteractable) {
    ToggleSwitch& toggle = AddSwitch(canvas_.Root(), "A");
    toggle.Toggle();
    EXPECT_EQ(TakeLog(), (Log{"A on", "A changed true"}));
    Run(4);  // 0.2 s of unscaled time with the game clock stopped
    EXPECT_FLOAT_EQ(toggle.FindSlider()->Value(), 1.0f);
    EXPECT_FALSE(toggle.FindSlider()->Interactable()) << "the slider only draws";

    // The slider's element is hidden along with interactability. The refused set leaves the value
    // true, which is what makes the later set to true a repeat. The empty log afterwards covers
    // this whole stretch since the click, both interactable changes included.
    toggle.SetInteractable(false);
    EXPECT_FALSE(toggle.FindSlider()->Owner().ActiveSelf());
    toggle.SetCurrentValue(false);
    EXPECT_TRUE(toggle.CurrentValue()) << "not interactable: code cannot change it";
    toggle.SetInteractable(true);
    toggle.SetCurrentValue(true);
    EXPECT_TRUE(TakeLog().empty()) << "same value by code: nothing";
    // The call that was refused above now goes through and raises the same pair of events as a
    // click, the on or off event first and the value change second.
    toggle.SetCurrentValue(false);
    EXPECT_EQ(TakeLog(), (Log{"A off", "A changed false"}));
}

TEST_F(SwitchTest, ASwitchWithoutASliderLogsAndStillReports) {
    std::ostringstream out;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
    // The default logger is shared by the whole process and the sink refers to the local stream,
    // so the sink has to come off again before the stream goes out of scope. Popping the last sink
    // relies on nothing else being pushed in between.
    spdlog::default_logger()->sinks().push_back(sink);
    ToggleSwitch& toggle = AddSwitch(canvas_.Root(), "Bare", false);
    spdlog::default_logger()->sinks().pop_back();
    // A substring search, because the logger's pattern puts other text around the message.
    EXPECT_NE(out.str().find("No slider found!"), std::string::npos);
    toggle.Toggle();
    EXPECT_EQ(TakeLog(), (Log{"Bare on", "Bare changed true"}));
}

TEST_F(SwitchTest, RadioGroupRules) {
    auto& groupElement = canvas_.Root().AddChild("Group");
    ToggleSwitch& a = AddSwitch(groupElement, "A");
    ToggleSwitch& b = AddSwitch(groupElement, "B");
    auto& group = groupElement.AddWidget<ToggleSwitchGroupManager>();
    group.RegisterChildren();
    // Registering a second time must not add the children again; the count stays at two and the
    // log below shows single events.
    group.RegisterChildren();
    EXPECT_EQ(group.Count(), 2u);
    // With no switch on, the group turns on the first one. B is already off and raises nothing.
    group.Start();
    EXPECT_EQ(TakeLog(), (Log{"A on", "A changed true"})) << "the first switch when none is set";

    // Clicking the one that is on keeps it on and raises its events again.
    a.Toggle();
    // The clicked switch reports before the others are turned off, and B raises its off events
    // although it was off already. Listeners therefore have to cope with repeated values.
    EXPECT_EQ(TakeLog(), (Log{"A on", "A changed true", "B off", "B changed false"}));
    b.Toggle();
    EXPECT_TRUE(b.CurrentValue());
    EXPECT_FALSE(a.CurrentValue());
    TakeLog();

    // B is on at this point, so the click turns it off and nothing takes its place. With the flag
    // clear, the same click would keep it on, as A's did above.
    group.AllCanBeToggledOff = true;
    b.Toggle();
    EXPECT_FALSE(a.CurrentValue());
    EXPECT_FALSE(b.CurrentValue());
}

TEST_F(SwitchTest, AGroupOfOneIgnoresClicksAndAllOffNeedsNoInitialSwitch) {
    auto& groupElement = canvas_.Root().AddChild("Group");
    ToggleSwitch& only = AddSwitch(groupElement, "Only");
    auto& group = groupElement.AddWidget<ToggleSwitchGroupManager>();
    // Set before registration and Start, so that no first switch is turned on as in the radio
    // test. The log is read once at the end, so its emptiness covers Start as well as the click.
    group.AllCanBeToggledOff = true;
    group.RegisterChildren();
    group.Start();
    only.Toggle();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(only.CurrentValue());
}

TEST_F(SwitchTest, ColourChangeRecoloursWithTheSlide) {
    auto& element = canvas_.Root().AddChild("Coloured");
    element.AddChild("Slider").AddWidget<engine::ui::Slider>();
    auto& image = element.AddWidget<engine::ui::Image>();
    auto& part = element.AddWidget<ui::tweens::ColorTweenElement>(tweens_);
    part.Bind(&image, engine::Color::Green(), engine::Color::Red());
    auto& toggle = element.AddWidget<ui::toggles::ToggleSwitchColorChange>(tweens_);
    // The part is added before Setup so that it takes part in the jump to the present value: the
    // switch is off, which is red here.
    toggle.AddAnimation(&part);
    toggle.Setup();
    EXPECT_EQ(image.GetColor(), engine::Color::Red()) << "jumps to the present value at creation";
    toggle.Toggle();
    // Both clocks move by 0.5 s in total, so the check holds whichever of them drives the colour.
    // Run would leave scaled time at zero.
    for (int i = 0; i < 10; ++i) tweens_.Update(0.05f, 0.05f);
    EXPECT_EQ(image.GetColor(), engine::Color::Green());
}

TEST(ToggleGroupViewTest, ARestoreIsSilentAndALaterClickReportsItsValue) {
    engine::tween::TweenManager tweens;
    engine::ui::Canvas canvas;
    auto& groupElement = canvas.Root().AddChild("Controls");
    auto& uiGroup = groupElement.AddWidget<engine::ui::ToggleGroup>();
    auto& group = groupElement.AddWidget<ui::toggles::ToggleGroupView>();
    std::vector<engine::ui::Toggle*> uiToggles;
    // Values match positions, so uiToggles[v] is the toggle whose assigned value is v.
    for (int value : {0, 1, 2}) {
        auto& element = groupElement.AddChild("Toggle" + std::to_string(value));
        auto& uiToggle = element.AddWidget<engine::ui::Toggle>();
        uiToggle.SetGroup(&uiGroup);
        auto& view = element.AddWidget<ui::toggles::ToggleView>();
        view.AssignedValue = value;
        view.Bind(&uiToggle, nullptr);
        group.AddToggle(&view);
        uiToggles.push_back(&uiToggle);
    }
    std::vector<int> values;
    auto connection = group.OnValueChanged.Connect([&](int v) { values.push_back(v); });
    // Restoring turns on the toggle with the matching value but raises no event and leaves the
    // active toggle null, so a caller cannot read a restored choice from ActiveToggle.
    group.ActivateToggleWithValue(2);
    EXPECT_TRUE(uiToggles[2]->IsOn());
    EXPECT_FALSE(uiToggles[0]->IsOn());
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(group.ActiveToggle(), nullptr);

    // Toggle 2 goes off as toggle 1 comes on, yet one value is reported: the switched-off toggle
    // adds none.
    uiToggles[1]->SetIsOn(true);  // as a click does
    EXPECT_EQ(values, (std::vector<int>{1}));
    EXPECT_EQ(group.Value(), 1);
    EXPECT_FALSE(uiToggles[2]->IsOn());
}

TEST(ButtonToggleTest, TheChosenOptionIsTheDisabledButtonAtANonNegativeModulo) {
    engine::ui::Canvas canvas;
    auto& toggle = canvas.Root().AddWidget<ui::toggles::ButtonToggle>();
    // Taking an index modulo zero buttons is undefined, so the empty case has to be left before
    // that step.
    toggle.SetOption(3);  // no buttons: nothing
    for (int i = 0; i < 3; ++i) toggle.AddOptionButton(&canvas.Root().AddChild("B" + std::to_string(i)).AddWidget<engine::ui::Button>());
    // The chosen option shows as true, since its button is the one that cannot be pressed.
    auto disabled = [&] {
        std::vector<bool> off;
        for (std::size_t i = 0; i < toggle.OptionCount(); ++i) off.push_back(!toggle.OptionButton(i)->Interactable());
        return off;
    };
    // Three buttons: 4 wraps to 1.
    toggle.SetOption(4);
    EXPECT_EQ(disabled(), (std::vector<bool>{false, true, false}));
    // The C++ remainder of -1 by 3 is -1, so it needs the count added to land on 2.
    toggle.SetOption(-1);
    EXPECT_EQ(disabled(), (std::vector<bool>{false, false, true}));
    std::vector<int> reported;
    // Connected after the SetOption calls, so the single entry comes from the click alone.
    auto connection = toggle.OnValueChanged.Connect([&](int i) { reported.push_back(i); });
    toggle.OptionButton(0)->onClick();
    EXPECT_EQ(reported, (std::vector<int>{0}));
    EXPECT_EQ(disabled(), (std::vector<bool>{true, false, false}));
}

TEST(TabManagerTest, ReselectingTheSelectedTabIsSilent) {
    engine::tween::TweenManager tweens;
    engine::ui::Canvas canvas;
    auto& bar = canvas.Root().AddWidget<ui::toggles::TabManagerView>();
    std::vector<ui::toggles::TabButtonView*> tabs;
    for (int i = 0; i < 2; ++i) {
        auto& page = canvas.Root().AddChild("Page" + std::to_string(i));
        auto& element = canvas.Root().AddChild("Tab" + std::to_string(i));
        auto& tab = element.AddWidget<ui::toggles::TabButtonView>();
        tab.Bind(&element.AddWidget<engine::ui::Button>(), &page);
        bar.AddTabButton(&tab);
        tabs.push_back(&tab);
    }
    bar.SetInitialTabButton(tabs[0]);
    std::vector<engine::ui::Element*> pages;
    auto connection = bar.TabSelected.Connect([&](engine::ui::Element* p) { pages.push_back(p); });
    // Setup shows the initial tab's page and hides the other without an event, although the
    // listener is already connected. Code that needs the first page has to read it rather than
    // wait for the signal.
    bar.Setup();
    EXPECT_TRUE(pages.empty());
    EXPECT_TRUE(canvas.Find("Page0")->ActiveSelf());
    EXPECT_FALSE(canvas.Find("Page1")->ActiveSelf());
    tabs[0]->Click();
    EXPECT_TRUE(pages.empty());
    tabs[1]->Click();
    EXPECT_EQ(pages, (std::vector<engine::ui::Element*>{canvas.Find("Page1")}));
    EXPECT_FALSE(canvas.Find("Page0")->ActiveSelf());
    // Selecting null clears the selection and does report, with a null page, so listeners must
    // accept null.
    bar.SelectTab(nullptr);
    EXPECT_EQ(pages.back(), nullptr);
    EXPECT_EQ(bar.SelectedTabButton(), nullptr);
}

TEST(CyclableValueSettingTest, PreviousAndNextWrapAndAnEmptyPickerIgnoresThem) {
    engine::ui::Canvas canvas;
    auto& picker = canvas.Root().AddWidget<ui::toggles::CyclableValueSettingView>();
    auto& previous = canvas.Root().AddChild("Prev").AddWidget<engine::ui::Button>();
    auto& next = canvas.Root().AddChild("Next").AddWidget<engine::ui::Button>();
    auto& label = canvas.Root().AddChild("Label").AddWidget<engine::ui::Text>();
    picker.Bind(&previous, &next, &label);
    std::vector<int> values;
    auto connection = picker.ValueChanged().Connect([&](auto&, int v) { values.push_back(v); });
    // Wrapping needs a count above zero, so with no options both buttons and SetValue have to
    // leave the picker as it is.
    next.onClick();
    previous.onClick();
    picker.SetValue(1);
    EXPECT_TRUE(values.empty()) << "no options: nothing to pick";

    for (const char* option : {"Low", "Medium", "High"}) picker.AddOption(option);
    // The picker stands at index 0 once options exist, so Previous wraps to 2, and Next then wraps
    // from 2 back to 0.
    previous.onClick();
    EXPECT_EQ(picker.Value(), 2);
    EXPECT_EQ(label.GetText(), "High");
    next.onClick();
    EXPECT_EQ(picker.Value(), 0);
    // Two entries for two clicks: adding the options reported nothing.
    EXPECT_EQ(values, (std::vector<int>{2, 0}));
    // Option 0 is the one on display, so renaming it has to refresh the label at once.
    picker.UpdateOption(0, "Lowest");
    EXPECT_EQ(label.GetText(), "Lowest");
}

}  // namespace
