/*
 * Checks sliders, toggle groups, scroll lists and text fields by operating them as a player would.
 * For each kind of widget a scene struct extends the common test scene, builds the elements, links
 * the parts and records the widget's signals in lists. Gestures then travel from the driver or raw
 * events through the event system to the widget, and the tests compare its value, its visible
 * parts and the recorded signals. The signal handlers capture the scene's address, so a scene has
 * to stay where it was built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {
namespace {

using testing_support::UiTestScene;

// A slider 200 pixels wide with a fill inside a stretched area. The list takes the values in the
// order in which they are signalled.
struct SliderScene : UiTestScene {
    Slider* slider = nullptr;
    Element* fill = nullptr;
    std::vector<float> values;

    SliderScene() {
        Element& e = Box(canvas.Root(), "Volume", {100, 100, 200, 20});
        e.AddWidget<Image>();
        slider = &e.AddWidget<Slider>();
        Element& area = e.AddChild("Fill Area");
        area.EditTransform() = RectTransform::Stretch();
        fill = &area.AddChild("Fill");
        fill->EditTransform() = RectTransform::Stretch();
        // The fill lies over the slider's own image, so it is taken out of the hit test.
        fill->AddWidget<Image>().SetRaycastTarget(false);
        // The slider sizes this element to show its value, so the fill must exist before it is
        // linked.
        slider->SetFillRect(fill);
        connections += slider->onValueChanged.Connect([this](float v) { values.push_back(v); });
    }
};

// The press itself moves the slider: a tenth of the width gives 1.0 of 10, the first value
// recorded. The drag ends at 0.75, which gives 7.5 and a fill of 0.75 * 200 = 150 pixels.
TEST(SliderWidget, DragSetsValueAndFill) {
    SliderScene s;
    s.slider->SetRange(0, 10);
    ASSERT_TRUE(s.driver.Drag("Volume", {0.1f, 0.5f}, {0.75f, 0.5f}));
    EXPECT_NEAR(s.slider->Value(), 7.5f, 1e-4f);
    EXPECT_NEAR(s.fill->ScreenRect().width, 150.0f, 1e-3f);
    ASSERT_FALSE(s.values.empty());
    EXPECT_NEAR(s.values.front(), 1.0f, 1e-4f);
}

// A drag of 500 pixels from the middle ends far outside the 200 pixel slider. The drag stays with
// the slider and its value stops at the end of the range.
TEST(SliderWidget, DragPastTheEndsIsClamped) {
    SliderScene s;
    s.slider->SetRange(-1, 1);
    s.driver.DragBy("Volume", {0.5f, 0.5f}, {500, 0});
    EXPECT_FLOAT_EQ(s.slider->Value(), 1.0f);
    s.driver.DragBy("Volume", {0.5f, 0.5f}, {-500, 0});
    EXPECT_FLOAT_EQ(s.slider->Value(), -1.0f);
}

// The drag ends at 0.6 * 4 = 2.4, which rounds to 2. Values signalled on the way have to be whole
// too, and a value set from code is rounded in the same way.
TEST(SliderWidget, WholeNumbersRound) {
    SliderScene s;
    s.slider->SetRange(0, 4);
    s.slider->SetWholeNumbers(true);
    s.driver.Drag("Volume", {0.0f, 0.5f}, {0.6f, 0.5f});
    EXPECT_FLOAT_EQ(s.slider->Value(), 2.0f);
    for (float v : s.values) EXPECT_FLOAT_EQ(v, std::round(v));
    s.slider->SetValue(3.7f);
    EXPECT_FLOAT_EQ(s.slider->Value(), 4.0f);
}

// Rounding 0.5 gives a whole number outside 0.2 to 0.8, so the range has to win over the rounding.
TEST(SliderWidget, WholeNumbersWithNoWholeNumberInRangeStayInRange) {
    SliderScene s;
    s.slider->SetRange(0.2f, 0.8f);
    s.slider->SetWholeNumbers(true);
    for (const float wanted : {0.0f, 0.5f, 1.0f}) {
        s.slider->SetValue(wanted);
        EXPECT_GE(s.slider->Value(), 0.2f) << wanted;
        EXPECT_LE(s.slider->Value(), 0.8f) << wanted;
    }
}

// The value stays at its start and no signal is sent, so listeners do not hear about a refused
// drag.
TEST(SliderWidget, NotInteractableIgnoresDrag) {
    SliderScene s;
    s.slider->SetInteractable(false);
    s.driver.Drag("Volume", {0.1f, 0.5f}, {0.9f, 0.5f});
    EXPECT_FLOAT_EQ(s.slider->Value(), 0.0f);
    EXPECT_TRUE(s.values.empty());
}

// The value grows downwards: the drag ends a quarter of the height above the bottom, which makes 1
// - 0.25 = 0.75.
TEST(SliderWidget, VerticalTopToBottom) {
    SliderScene s;
    s.slider->SetDirection(SliderDirection::TopToBottom);
    // The scene builds a wide, flat slider, so it is made tall before the vertical drag.
    s.canvas.Find("Volume")->SetSizeDelta({20, 200});
    s.driver.Drag("Volume", {0.5f, 0.9f}, {0.5f, 0.25f});
    EXPECT_NEAR(s.slider->Value(), 0.75f, 1e-4f);
}

// Three tabs side by side in one group, with the first one on. The log keeps the order of the
// changes across the toggles.
struct ToggleScene : UiTestScene {
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;

    explicit ToggleScene(bool allowSwitchOff) {
        Element& tabs = Box(canvas.Root(), "Tabs", {0, 0, 600, 100});
        group = &tabs.AddWidget<ToggleGroup>();
        group->SetAllowSwitchOff(allowSwitchOff);
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Tab" + std::to_string(i);
            Element& e = Box(tabs, name.c_str(), {static_cast<float>(i) * 200.0f, 0, 200, 100});
            e.AddWidget<Image>();
            Toggle& t = e.AddWidget<Toggle>();
            Element& check = e.AddChild("Check");
            t.SetCheckGraphic(&check.AddWidget<Image>());
            // The start state is set silently and before joining the group, so the group begins
            // with one toggle on and the log begins empty.
            t.SetIsOnWithoutNotify(i == 0);
            t.SetGroup(group);
            // The name is captured by value because it is local to this pass of the loop.
            connections += t.onValueChanged.Connect(
                [this, name](bool on) { log.push_back(name + (on ? " on" : " off")); });
            toggles.push_back(&t);
        }
    }
};

// The toggle that loses its state reports before the one that gains it, so a listener does not see
// two on at once.
TEST(ToggleGroupWidget, ClickTurnsOthersOff) {
    ToggleScene s(false);
    s.driver.Click("Tabs/Tab2");
    EXPECT_FALSE(s.toggles[0]->IsOn());
    EXPECT_TRUE(s.toggles[2]->IsOn());
    EXPECT_EQ(s.group->ActiveToggle(), s.toggles[2]);
    EXPECT_EQ(s.log, (std::vector<std::string>{"Tab0 off", "Tab2 on"}));
    // The check mark follows the state through the graphic's enabled flag.
    EXPECT_FALSE(s.toggles[0]->CheckGraphic()->Enabled());
    EXPECT_TRUE(s.toggles[2]->CheckGraphic()->Enabled());
}

// A click would normally flip the toggle. The group refuses to lose its last one, and since
// nothing changes, nothing is signalled.
TEST(ToggleGroupWidget, ClickOnTheOneThatIsOnKeepsItOnWithoutSwitchOff) {
    ToggleScene s(false);
    s.driver.Click("Tabs/Tab0");
    EXPECT_TRUE(s.toggles[0]->IsOn());
    EXPECT_TRUE(s.log.empty());
}

// The same click as in the test before, but this group may be left with none on.
TEST(ToggleGroupWidget, AllowSwitchOffLetsAllBeOff) {
    ToggleScene s(true);
    s.driver.Click("Tabs/Tab0");
    EXPECT_FALSE(s.group->AnyTogglesOn());
    EXPECT_EQ(s.log, (std::vector<std::string>{"Tab0 off"}));
}

// The order includes a second click on the tab that is already on, where a plain flip would leave
// none.
TEST(ToggleGroupWidget, AtMostOneOnWhatever) {
    ToggleScene s(false);
    const char* order[] = {"Tabs/Tab1", "Tabs/Tab1", "Tabs/Tab0", "Tabs/Tab2", "Tabs/Tab1"};
    for (const char* path : order) {
        s.driver.Click(path);
        int on = 0;
        for (Toggle* t : s.toggles) on += t->IsOn() ? 1 : 0;
        EXPECT_EQ(on, 1) << path;
    }
    EXPECT_TRUE(s.toggles[1]->IsOn());
}

// After this the stored pointer to the second toggle is dead, so the test asks the group instead.
// Destroying "Tabs" then takes down the group together with its remaining members.
TEST(ToggleGroupWidget, DestroyedToggleLeavesTheGroup) {
    ToggleScene s(false);
    s.canvas.Find("Tabs/Tab1")->Destroy();
    EXPECT_EQ(s.group->Toggles().size(), 2u);
    s.canvas.Find("Tabs")->Destroy();
}

// A view 300 high over content 1000 high, which leaves 700 to scroll. The ten buttons share one
// click counter.
struct ScrollScene : UiTestScene {
    ScrollRect* scroll = nullptr;
    Element* content = nullptr;
    int clicks = 0;

    ScrollScene() {
        Element& view = Box(canvas.Root(), "List", {100, 100, 200, 300});
        view.AddWidget<Image>();
        view.AddWidget<RectMask>();
        scroll = &view.AddWidget<ScrollRect>();
        scroll->SetHorizontal(false);
        // Without inertia the content stops where the drag stops, so positions can be compared
        // exactly.
        scroll->SetInertia(false);
        content = &view.AddChild("Content");
        RectTransform& t = content->EditTransform();
        // The content hangs by its top edge from the top of the view. Its anchored y is therefore
        // the distance scrolled: 0 at the top and 700 at the bottom.
        t.anchorMin = {0, 1};
        t.anchorMax = {1, 1};
        t.pivot = {0.5f, 1};
        t.anchoredPosition = {0, 0};
        t.sizeDelta = {0, 1000};
        scroll->SetContent(content);
        // The items run from the top down: Item0 starts at 900 above the content's bottom edge and
        // Item9 at 0.
        for (int i = 0; i < 10; ++i) {
            MakeButton(*content, ("Item" + std::to_string(i)).c_str(), {0, 900.0f - 100.0f * static_cast<float>(i), 200, 100},
                       clicks);
        }
    }
};

// The drags start on an item, yet the scroll view takes them over, so the click counter has to
// stay at 0. The sideways 30 is ignored because horizontal scrolling is off.
TEST(ScrollRectWidget, DragMovesContentWithinBounds) {
    ScrollScene s;
    EXPECT_NEAR(s.scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
    s.driver.DragBy("List", {0.5f, 0.5f}, {30, 250});
    EXPECT_NEAR(s.content->Transform().anchoredPosition.y, 250.0f, 1e-3f);
    EXPECT_NEAR(s.content->Transform().anchoredPosition.x, 0.0f, 1e-3f);
    // Past the bottom end: content bottom stays at the view's bottom.
    s.driver.DragBy("List", {0.5f, 0.5f}, {0, 5000});
    EXPECT_NEAR(s.content->Transform().anchoredPosition.y, 700.0f, 1e-3f);
    EXPECT_NEAR(s.scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    // Dragging far the other way stops at 0, with the content's top at the view's top.
    s.driver.DragBy("List", {0.5f, 0.5f}, {0, -5000});
    EXPECT_NEAR(s.content->Transform().anchoredPosition.y, 0.0f, 1e-3f);
    EXPECT_EQ(s.clicks, 0);
}

// With 200 of content in a view of 300 there is nothing to scroll, so the content stays at the top
// after a drag in either direction.
TEST(ScrollRectWidget, ContentShorterThanTheViewStaysAtItsPivotSide) {
    ScrollScene s;
    s.content->SetSizeDelta({0, 200});
    s.driver.DragBy("List", {0.5f, 0.5f}, {0, 120});
    EXPECT_NEAR(s.content->Transform().anchoredPosition.y, 0.0f, 1e-3f);
    s.driver.DragBy("List", {0.5f, 0.5f}, {0, -120});
    EXPECT_NEAR(s.content->Transform().anchoredPosition.y, 0.0f, 1e-3f);
}

// A wheel step of -2 at sensitivity 50 scrolls by 100. The following 5 steps back would be 250,
// more than there is, so the content stops at 0.
TEST(ScrollRectWidget, MouseWheelScrollsWithinBounds) {
    ScrollScene s;
    s.scroll->SetScrollSensitivity(50.0f);
    // Scroll carries no position of its own and goes to what is under the mouse, so the mouse has
    // to be moved first.
    s.events.PointerMove(PointerEventData::kMouse, {200, 200});
    s.events.Scroll({0, -2});
    EXPECT_NEAR(s.content->Transform().anchoredPosition.y, 100.0f, 1e-3f);
    s.events.Scroll({0, 5});
    EXPECT_NEAR(s.content->Transform().anchoredPosition.y, 0.0f, 1e-3f);
    // Outside the list the wheel does nothing to it.
    s.events.PointerMove(PointerEventData::kMouse, {700, 500});
    s.events.Scroll({0, -2});
    EXPECT_NEAR(s.content->Transform().anchoredPosition.y, 0.0f, 1e-3f);
}

// The position is 1 at the top and 0 at the bottom, so 0.5 means half of the 700.
TEST(ScrollRectWidget, NormalizedPositionMovesContent) {
    ScrollScene s;
    s.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(s.content->Transform().anchoredPosition.y, 350.0f, 1e-3f);
}

TEST(ScrollRectWidget, HiddenItemsAreNotClickableAndShownOnesAre) {
    ScrollScene s;
    // Item3 is on screen just below the view, so the mask hides it from the pointer.
    s.driver.Click("List/Content/Item3");
    EXPECT_EQ(s.clicks, 0);
    // This scrolls by 200 of the 700, which lifts Item3 from y 0 to 100 on screen to y 200 to 300,
    // inside the view's 100 to 400.
    s.scroll->SetVerticalNormalizedPosition(1.0f - 200.0f / 700.0f);
    s.driver.Click("List/Content/Item3");
    EXPECT_EQ(s.clicks, 1);
}

// The moves of 40 pixels in a sixtieth of a second amount to 2400 pixels per second, enough speed
// for the content to glide on after the release.
TEST(ScrollRectWidget, InertiaKeepsMovingAndStopsAtTheEnd) {
    ScrollScene s;
    s.scroll->SetInertia(true);
    s.events.PointerDown(PointerEventData::kMouse, {200, 200});
    float y = 200;
    for (int i = 0; i < 5; ++i) {
        y += 40;
        s.events.PointerMove(PointerEventData::kMouse, {200, y});
        // Time has to pass between the moves, as speed cannot be measured without it.
        s.canvas.Update(1.0f / 60.0f);
    }
    s.events.PointerUp(PointerEventData::kMouse, {200, y});
    const float released = s.content->Transform().anchoredPosition.y;
    s.canvas.Update(1.0f / 60.0f);
    EXPECT_GT(s.content->Transform().anchoredPosition.y, released);
    // Ten seconds of frames give the glide time to reach the end, which it must not overshoot.
    for (int i = 0; i < 600; ++i) s.canvas.Update(1.0f / 60.0f);
    EXPECT_LE(s.content->Transform().anchoredPosition.y, 700.0f + 1e-3f);
}

// A text field with the label that displays it. One list records each signalled change, the other
// the text at the end of an edit.
struct FieldScene : UiTestScene {
    InputField* field = nullptr;
    Text* label = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;

    FieldScene() {
        Element& e = Box(canvas.Root(), "Name", {100, 100, 300, 40});
        e.AddWidget<Image>();
        field = &e.AddWidget<InputField>();
        Element& text = e.AddChild("Text");
        label = &text.AddWidget<Text>();
        label->SetRaycastTarget(false);
        field->SetTextComponent(label);
        connections += field->onValueChanged.Connect([this](const std::string& t) { changes.push_back(t); });
        connections += field->onEndEdit.Connect([this](const std::string& t) { ends.push_back(t); });
    }
};

// Type goes through the whole edit: it selects the field, enters the text and ends with return,
// after which nothing is selected.
TEST(InputFieldWidget, TypingAppendsAndReturnEndsEdit) {
    FieldScene s;
    ASSERT_TRUE(s.driver.Type("Name", "Driver"));
    EXPECT_EQ(s.field->GetText(), "Driver");
    EXPECT_EQ(s.label->GetText(), "Driver");
    EXPECT_EQ(s.ends, (std::vector<std::string>{"Driver"}));
    EXPECT_FALSE(s.field->IsFocused());
    EXPECT_EQ(s.events.Selected(), nullptr);
    // The platform's text input is switched twice, on when the edit starts and off when it ends.
    EXPECT_EQ(s.textInputSwitches, 2);
}

// The two inputs make 6 letters of two bytes each. The limit of 5 keeps the first five, and
// backspace removes a whole letter instead of one byte.
TEST(InputFieldWidget, CharacterLimitCountsCodePoints) {
    FieldScene s;
    s.field->SetCharacterLimit(5);
    s.driver.Click("Name");
    s.events.TextInput("Гон");
    s.events.TextInput("щик");
    EXPECT_EQ(s.field->GetText(), "Гонщи");
    s.events.EditKeyPressed(EditKey::Backspace);
    EXPECT_EQ(s.field->GetText(), "Гонщ");
    EXPECT_EQ(s.changes.back(), "Гонщ");
}

TEST(InputFieldWidget, DropsControlCharactersAndBrokenBytes) {
    FieldScene s;
    s.driver.Click("Name");
    // The newline and \x01 are control characters, \xC3 starts a two-byte sequence that the "c"
    // does not complete, and \xFF cannot occur in UTF-8. The literal is split before "c", since a
    // hex escape would otherwise take that letter as another digit.
    s.events.TextInput(std::string("a\nb\x01\xC3") + "c\xFF" + "é");
    EXPECT_EQ(s.field->GetText(), "abcé");
}

TEST(InputFieldWidget, TextIgnoredUnlessSelectedAndPressElsewhereEndsEdit) {
    FieldScene s;
    // No field is selected yet, so this text has nowhere to go.
    s.events.TextInput("x");
    EXPECT_EQ(s.field->GetText(), "");
    s.driver.Click("Name");
    s.events.TextInput("ab");
    // The point is outside the field. The press there ends the edit and reports "ab", and later
    // text no longer arrives.
    s.events.PointerDown(PointerEventData::kMouse, {700, 500});
    s.events.PointerUp(PointerEventData::kMouse, {700, 500});
    EXPECT_EQ(s.ends, (std::vector<std::string>{"ab"}));
    s.events.TextInput("c");
    EXPECT_EQ(s.field->GetText(), "ab");
}

// The click must not select the field, as selection is what lets text through.
TEST(InputFieldWidget, NotInteractableTakesNoText) {
    FieldScene s;
    s.field->SetInteractable(false);
    s.driver.Click("Name");
    s.events.TextInput("ab");
    EXPECT_EQ(s.field->GetText(), "");
}

}  // namespace
}  // namespace engine::ui
