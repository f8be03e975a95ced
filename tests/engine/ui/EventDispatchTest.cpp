/*
 * Drives simulated mouse and finger input through one event system and checks which UI element
 * ends up receiving it. Input enters either through the driver, which aims at an element by its
 * path, or as raw pointer calls and SDL events at a screen position. The hit element is then
 * chosen by canvas sort order, sibling order and raycast settings, and an event it does not take
 * climbs to its parents. Most tests watch the result through a local counter that MakeButton
 * connects to the button by reference. A click needs a press followed by a release on the same
 * target, so the order of the pointer calls matters.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

using testing_support::UiTestScene;

// The nested boxes add up: the button's corner is at 100 + 10 = 110 on both axes, so hitting it
// also shows that child rectangles are placed inside their parents.
TEST(EventDispatch, ClickByPathFiresHandlerOnce) {
    UiTestScene s;
    int clicks = 0;
    Element& panel = UiTestScene::Box(s.canvas.Root(), "Panel", {0, 0, 800, 600});
    Element& buttons = UiTestScene::Box(panel, "Buttons", {100, 100, 400, 300});
    s.MakeButton(buttons, "Play", {10, 10, 100, 40}, clicks);
    ASSERT_TRUE(s.driver.Click("Panel/Buttons/Play"));
    EXPECT_EQ(clicks, 1);
    // A path that leads nowhere makes Click return false and must leave the counter at 1.
    EXPECT_FALSE(s.driver.Click("Panel/Buttons/Missing"));
    EXPECT_EQ(clicks, 1);
}

// The label covers the whole button and has no click handler of its own, so the counter can rise
// just by the event climbing to the parent.
TEST(EventDispatch, ClickOnLabelBubblesToButton) {
    UiTestScene s;
    int clicks = 0;
    s.MakeButton(s.canvas.Root(), "Play", {100, 100, 200, 50}, clicks);
    // The button must already exist here, because the result of Find is dereferenced without a
    // check.
    Element& label = UiTestScene::Box(*s.canvas.Find("Play"), "Label", {0, 0, 200, 50});
    label.AddWidget<Text>().SetText("Play");
    ASSERT_TRUE(s.driver.Click("Play/Label"));
    EXPECT_EQ(clicks, 1);
    // TextOf is asked about the button, yet the text sits on its child, so the lookup has to
    // descend.
    EXPECT_EQ(s.driver.TextOf("Play"), "Play");
}

// Each value names one way to make a button deaf to the pointer; a new value also needs a case in
// the switch and an entry in the instantiation below.
enum class Blocker { NotInteractable, GroupNotInteractable, Inactive, Disabled };

class BlockedButton : public testing::TestWithParam<Blocker> {};

// The button covers x 100 to 300 and y 100 to 150, so the raw press at (150, 120) would click it
// if the blocker had no effect.
TEST_P(BlockedButton, DoesNotFire) {
    UiTestScene s;
    int clicks = 0;
    Element& panel = UiTestScene::Box(s.canvas.Root(), "Panel", {0, 0, 800, 600});
    Button& button = s.MakeButton(panel, "Play", {100, 100, 200, 50}, clicks);
    // Two of the blockers act on the button itself and two on its parent panel, which covers
    // inherited state as well.
    switch (GetParam()) {
        case Blocker::NotInteractable: button.SetInteractable(false); break;
        case Blocker::GroupNotInteractable: panel.AddWidget<CanvasGroup>().SetInteractable(false); break;
        case Blocker::Inactive: panel.SetActive(false); break;
        case Blocker::Disabled: button.SetEnabled(false); break;
    }
    // Press at the button's place directly, as a player would.
    s.events.PointerDown(PointerEventData::kMouse, {150, 120});
    s.events.PointerUp(PointerEventData::kMouse, {150, 120});
    // The same attempt goes through the driver too. Its return value is left unchecked, since what
    // counts is that the handler stays silent.
    s.driver.Click("Panel/Play");
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlockedButton,
                         testing::Values(Blocker::NotInteractable, Blocker::GroupNotInteractable, Blocker::Inactive,
                                         Blocker::Disabled));

// The overlay is added after the button and so lies above it, although neither is the parent of
// the other. A click that lands on the overlay therefore does not climb to the button.
TEST(EventDispatch, RaycastTargetPanelBlocksClicksBeneath) {
    UiTestScene s;
    int clicks = 0;
    s.MakeButton(s.canvas.Root(), "Play", {100, 100, 200, 50}, clicks);
    Element& overlay = UiTestScene::Box(s.canvas.Root(), "Overlay", {0, 0, 800, 600});
    Image& shade = overlay.AddWidget<Image>();
    s.driver.Click("Play");
    EXPECT_EQ(clicks, 0);

    // With the image no longer a ray target the same click falls through to the button, which
    // shows that the image was what blocked it.
    shade.SetRaycastTarget(false);
    s.driver.Click("Play");
    EXPECT_EQ(clicks, 1);
}

// Here the image stays a ray target, and it is the group on the same element that takes it out of
// the hit test.
TEST(EventDispatch, GroupThatLetsRaysThroughUnblocks) {
    UiTestScene s;
    int clicks = 0;
    s.MakeButton(s.canvas.Root(), "Play", {100, 100, 200, 50}, clicks);
    Element& overlay = UiTestScene::Box(s.canvas.Root(), "Overlay", {0, 0, 800, 600});
    overlay.AddWidget<Image>();
    CanvasGroup& group = overlay.AddWidget<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    s.driver.Click("Play");
    EXPECT_EQ(clicks, 1);

    // The buttons of a group that lets rays through are not clickable either.
    int overlayClicks = 0;
    // The new button is a child of the group, so it inherits the group's setting even though its
    // own image could be hit.
    s.MakeButton(overlay, "Close", {500, 500, 50, 50}, overlayClicks);
    s.driver.Click("Overlay/Close");
    EXPECT_EQ(overlayClicks, 0);
}

// Switching off the raycaster removes the whole canvas from hit testing, so the pointer does not
// count as being over the UI either.
TEST(EventDispatch, RaycasterOffIgnoresTheCanvas) {
    UiTestScene s;
    int clicks = 0;
    s.MakeButton(s.canvas.Root(), "Play", {100, 100, 200, 50}, clicks);
    s.canvas.SetRaycasterEnabled(false);
    s.driver.Click("Play");
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(s.events.IsPointerOverUi(PointerEventData::kMouse));
}

// Both buttons cover the same rectangle on different canvases. The driver aims at the place of
// "Low", but the canvas with the higher order is asked first and "High" gets the click.
TEST(EventDispatch, HigherSortOrderCanvasTakesThePointer) {
    UiTestScene s;
    int lowClicks = 0;
    int highClicks = 0;
    s.MakeButton(s.canvas.Root(), "Low", {100, 100, 200, 50}, lowClicks);
    Canvas popup;
    // A canvas made by hand needs the size that the scene gives its own one, otherwise the two
    // rectangles would not be sure to coincide.
    popup.SetScreenSize({800, 600});
    popup.SetSortOrder(10);
    s.MakeButton(popup.Root(), "High", {100, 100, 200, 50}, highClicks);
    s.events.AddCanvas(popup);
    s.driver.Click("Low");
    EXPECT_EQ(lowClicks, 0);
    EXPECT_EQ(highClicks, 1);
    s.events.RemoveCanvas(popup);
}

// The popup is destroyed while still registered, so the event system has to forget it without a
// call to RemoveCanvas.
TEST(EventDispatch, DestroyedCanvasIsDropped) {
    UiTestScene s;
    int lowClicks = 0;
    s.MakeButton(s.canvas.Root(), "Low", {100, 100, 200, 50}, lowClicks);
    {
        // The inner scope ends the popup's life between the two clicks: the first is swallowed by
        // the shade, the second reaches the button.
        Canvas popup;
        popup.SetScreenSize({800, 600});
        popup.SetSortOrder(10);
        UiTestScene::Box(popup.Root(), "Shade", {0, 0, 800, 600}).AddWidget<Image>();
        s.events.AddCanvas(popup);
        s.driver.Click("Low");
        EXPECT_EQ(lowClicks, 0);
    }
    s.driver.Click("Low");
    EXPECT_EQ(lowClicks, 1);
}

// The pointer travels 350 across and 380 up, about 517 pixels. A threshold of 1000 keeps this from
// becoming a drag, so the click is lost because of where the release happens.
TEST(EventDispatch, ReleaseOutsideTheButtonDoesNotClick) {
    UiTestScene s;
    int clicks = 0;
    s.MakeButton(s.canvas.Root(), "Play", {100, 100, 200, 50}, clicks);
    s.events.SetDragThreshold(1000.0f);
    s.events.PointerDown(PointerEventData::kMouse, {150, 120});
    s.events.PointerMove(PointerEventData::kMouse, {500, 500});
    s.events.PointerUp(PointerEventData::kMouse, {500, 500});
    EXPECT_EQ(clicks, 0);
}

// Each pointer id keeps its own press, drag and click state. The calls for the two fingers are
// interleaved so that mixed-up state would show in the order or the ids of the log.
TEST(EventDispatch, TwoFingersReachTheirOwnElements) {
    UiTestScene s;
    std::vector<std::string> log;
    // Builds a box with a trigger that writes its name, the event and the pointer id to the shared
    // log. The image gives the ray something to hit.
    const auto trigger = [&](const char* name, Rect rect) {
        EventTrigger& t = UiTestScene::Box(s.canvas.Root(), name, rect).AddWidget<EventTrigger>();
        s.canvas.Find(name)->AddWidget<Image>();
        // The handlers run after this lambda has returned, so they capture their own copy of the
        // name.
        const std::string n = name;
        s.connections += t.onPointerDown.Connect(
            [&log, n](const PointerEventData& e) { log.push_back(n + " down " + std::to_string(e.pointerId)); });
        s.connections += t.onDrag.Connect(
            [&log, n](const PointerEventData& e) { log.push_back(n + " drag " + std::to_string(e.pointerId)); });
        s.connections += t.onPointerUp.Connect(
            [&log, n](const PointerEventData& e) { log.push_back(n + " up " + std::to_string(e.pointerId)); });
        s.connections += t.onPointerClick.Connect(
            [&log, n](const PointerEventData& e) { log.push_back(n + " click " + std::to_string(e.pointerId)); });
    };
    trigger("Stick", {0, 0, 300, 300});
    trigger("Jump", {600, 0, 200, 200});

    // Finger 0 moves 50 pixels while finger 1 is held, and finger 1 is lifted first, so neither
    // may end the other's press.
    s.events.PointerDown(0, {100, 100});
    s.events.PointerDown(1, {700, 100});
    s.events.PointerMove(0, {150, 100});
    s.events.PointerUp(1, {700, 100});
    s.events.PointerUp(0, {150, 100});

    // The stick takes both press and drag, so its release still counts as a click.
    const std::vector<std::string> expected = {"Stick down 0", "Jump down 1", "Stick drag 0",
                                               "Jump up 1",    "Jump click 1", "Stick up 0",
                                               "Stick click 0"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(s.events.IsPointerDown(0));
    // A lifted finger no longer hovers over anything, even though its last position was on "Jump".
    EXPECT_FALSE(s.events.IsPointerOverUi(1));
}

// The button does not take drags, so a drag that begins on it goes to the trigger on the list.
// Once another element owns the drag, the button must not get a click.
TEST(EventDispatch, DragTakenByParentCancelsTheClick) {
    UiTestScene s;
    int clicks = 0;
    int drags = 0;
    Element& list = UiTestScene::Box(s.canvas.Root(), "List", {0, 0, 400, 400});
    EventTrigger& area = list.AddWidget<EventTrigger>();
    s.connections += area.onDrag.Connect([&](const PointerEventData&) { ++drags; });
    s.MakeButton(list, "Item", {0, 0, 400, 50}, clicks);

    // The start is a fraction of the item's rectangle and the move is in pixels: from (200, 25) up
    // to (200, 125).
    s.driver.DragBy("List/Item", {0.5f, 0.5f}, {0, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(drags, 0);
    // A small wobble stays under the threshold and still clicks.
    s.driver.DragBy("List/Item", {0.5f, 0.5f}, {0, 3});
    EXPECT_EQ(clicks, 1);
}

// Moving without a press is enough to change the state. The first point is inside the button, the
// second is outside, and the highlight must be gone again.
TEST(EventDispatch, EnterAndExitFollowTheMouse) {
    UiTestScene s;
    int clicks = 0;
    Button& button = s.MakeButton(s.canvas.Root(), "Play", {100, 100, 200, 50}, clicks);
    s.events.PointerMove(PointerEventData::kMouse, {150, 120});
    EXPECT_TRUE(button.IsPointerInside());
    EXPECT_EQ(button.State(), SelectionState::Highlighted);
    s.events.PointerMove(PointerEventData::kMouse, {600, 500});
    EXPECT_FALSE(button.IsPointerInside());
    EXPECT_EQ(button.State(), SelectionState::Normal);
}

// The click handler destroys the element whose event is being delivered, so dispatch has to cope
// with its target vanishing during the call.
TEST(EventDispatch, HandlerThatDestroysItsElementIsSafe) {
    UiTestScene s;
    Element& popup = UiTestScene::Box(s.canvas.Root(), "Popup", {0, 0, 400, 400});
    popup.AddWidget<Image>();
    Button& close = popup.AddWidget<Button>();
    s.connections += close.onClick.Connect([&popup] { popup.Destroy(); });
    s.driver.Click("Popup");
    EXPECT_EQ(s.canvas.Find("Popup"), nullptr);
    // This point was covered by the popup. The move makes the event system compare with its former
    // hover target after that element is gone.
    s.events.PointerMove(PointerEventData::kMouse, {10, 10});
}

// Leaving the button also leaves the popup around it. The popup's exit handler then destroys both
// while the exit events are still being sent.
TEST(EventDispatch, ExitHandlerThatDestroysAnAncestorIsSafe) {
    UiTestScene s;
    Element& popup = UiTestScene::Box(s.canvas.Root(), "Popup", {0, 0, 400, 400});
    EventTrigger& trigger = popup.AddWidget<EventTrigger>();
    s.connections += trigger.onPointerExit.Connect([&popup](const PointerEventData&) { popup.Destroy(); });
    int clicks = 0;
    Button& button = s.MakeButton(popup, "Close", {10, 10, 100, 40}, clicks);
    s.events.PointerMove(PointerEventData::kMouse, {20, 20});
    // The button reference is read before the second move, because that move destroys the button.
    ASSERT_TRUE(button.IsPointerInside());
    s.events.PointerMove(PointerEventData::kMouse, {600, 500});
    EXPECT_EQ(s.canvas.Find("Popup"), nullptr);
    // The hover record must be cleared and not keep pointing at the destroyed button.
    EXPECT_EQ(s.events.Hovered(PointerEventData::kMouse), nullptr);
}

// The pointer enters the item and the row that holds it. The row's handler destroys the row, and
// with it the hit element, in the middle of the enter events.
TEST(EventDispatch, EnterHandlerThatDestroysAnAncestorIsSafe) {
    UiTestScene s;
    Element& popup = UiTestScene::Box(s.canvas.Root(), "Popup", {0, 0, 400, 400});
    Element& row = UiTestScene::Box(popup, "Row", {0, 0, 400, 100});
    EventTrigger& trigger = row.AddWidget<EventTrigger>();
    s.connections += trigger.onPointerEnter.Connect([&row](const PointerEventData&) { row.Destroy(); });
    int clicks = 0;
    s.MakeButton(row, "Item", {10, 10, 100, 40}, clicks);
    s.events.PointerMove(PointerEventData::kMouse, {20, 20});
    EXPECT_EQ(s.canvas.Find("Popup/Row"), nullptr);
}

// Makes a left button event in window coordinates. The value 0 in `which` differs from
// SDL_TOUCH_MOUSEID, so the event counts as coming from a real mouse.
SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y running down, unlike
// the pixels of mouse events.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The two buttons are strips at opposite ends of the screen, so a forgotten flip of y would count
// a click on the wrong one. Mouse y 550 becomes 600 - 550 = 50, inside "Bottom".
TEST(EventDispatch, SdlMouseAndFingersMapToScreenPixelsWithYUp) {
    UiTestScene s;
    int bottomClicks = 0;
    int topClicks = 0;
    s.MakeButton(s.canvas.Root(), "Bottom", {0, 0, 800, 100}, bottomClicks);
    s.MakeButton(s.canvas.Root(), "Top", {0, 500, 800, 100}, topClicks);

    // SDL's y runs down: y 550 is near the bottom of a 600 pixel window.
    EXPECT_TRUE(s.events.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 400, 550)));
    EXPECT_TRUE(s.events.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 400, 550)));
    EXPECT_EQ(bottomClicks, 1);

    // Two fingers with large SDL ids get pointers 0 and 1.
    s.events.HandleSdlEvent(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.05f));
    // Finger 9001 is at 0.05 * 600 = 30 from the top, so y is 570 in "Top". Finger 42 is at 570
    // from the top, so y is 30 in "Bottom".
    s.events.HandleSdlEvent(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.95f));
    EXPECT_TRUE(s.events.IsPointerDown(0));
    EXPECT_TRUE(s.events.IsPointerDown(1));
    // A third finger is ignored.
    EXPECT_FALSE(s.events.HandleSdlEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)));
    s.events.HandleSdlEvent(Finger(SDL_FINGERUP, 9001, 0.5f, 0.05f));
    s.events.HandleSdlEvent(Finger(SDL_FINGERUP, 42, 0.5f, 0.95f));
    EXPECT_EQ(topClicks, 1);
    // One of these two clicks came from the mouse and one from finger 42.
    EXPECT_EQ(bottomClicks, 2);

    // Mouse events synthesised from touches are not counted twice.
    SDL_Event synthetic = MouseButton(SDL_MOUSEBUTTONDOWN, 400, 550);
    // This id is how SDL marks mouse events that it makes from touches; the rest of the event
    // equals the accepted press above.
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(s.events.HandleSdlEvent(synthetic));
    EXPECT_FALSE(s.events.IsPointerDown(PointerEventData::kMouse));
}

}  // namespace
}  // namespace engine::ui
