/*
 * Checks how anchors, pivots, offsets and scale turn into rectangles on screen, and how elements
 * are found and ordered in the tree. A test sizes a canvas, edits an element's transform and then
 * reads the screen rectangle, which is derived from the parent's rectangle and the canvas scale
 * factor. Coordinates have their origin at the lower left with y running up. Several tests change
 * a parent or the canvas after a first reading, so a stale result would be caught.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

// Compares field by field, so a failure names the wrong side. The tolerance allows for float
// rounding in the anchor and scale arithmetic.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// One row of the table below. The name becomes part of the test's name, so it has to be unique and
// made of letters, digits or underscores.
struct AnchorCase {
    const char* name;
    Vec2 screen;
    RectTransform transform;
    Rect expected;
};

// Sets the five values that place a rectangle; the rest of the transform keeps its defaults.
RectTransform Make(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    RectTransform t;
    t.anchorMin = anchorMin;
    t.anchorMax = anchorMax;
    t.pivot = pivot;
    t.anchoredPosition = position;
    t.sizeDelta = size;
    return t;
}

class AnchorLayout : public testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorLayout, GivesScreenRectangle) {
    const AnchorCase& c = GetParam();
    Canvas canvas;
    canvas.SetScreenSize(c.screen);
    Element& e = canvas.Root().AddChild("E");
    e.EditTransform() = c.transform;
    ExpectRect(e.ScreenRect(), c.expected);
}

// With equal anchors the size is sizeDelta: for "TopRightPivotTopRight" the pivot is at (800 - 10,
// 600 - 20) = (790, 580), and taking off 100 x 50 gives the corner (690, 530). With separate
// anchors sizeDelta is added to the span between them: "StretchInset" has the width 800 - 40 =
// 760, and the centred pivot leaves 20 on both sides. The wide variants repeat a transform on
// another screen to show what follows the edges and what keeps its size.
INSTANTIATE_TEST_SUITE_P(
    PointAndStretch, AnchorLayout,
    testing::Values(
        AnchorCase{"CentreCentre", {800, 600}, Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}),
                   {350, 275, 100, 50}},
        AnchorCase{"CentreWide", {1600, 600}, Make({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}),
                   {750, 275, 100, 50}},
        AnchorCase{"TopRightPivotTopRight", {800, 600}, Make({1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}),
                   {690, 530, 100, 50}},
        AnchorCase{"TopRightPivotTopRightWide", {1600, 900}, Make({1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}),
                   {1490, 830, 100, 50}},
        AnchorCase{"LowerLeftPivotCentre", {800, 600}, Make({0, 0}, {0, 0}, {.5f, .5f}, {60, 40}, {100, 50}),
                   {10, 15, 100, 50}},
        AnchorCase{"StretchInset", {800, 600}, Make({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}),
                   {20, 10, 760, 580}},
        AnchorCase{"StretchInsetWide", {1600, 900}, Make({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}),
                   {20, 10, 1560, 880}},
        AnchorCase{"BottomBarStretchX", {800, 600}, Make({0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 80}),
                   {0, 5, 800, 80}},
        AnchorCase{"RightHalf", {1000, 500}, Make({.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}), {500, 0, 500, 500}}),
    [](const testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

// An offset is the distance from an anchor to an edge: the width is 800 - 10 - 30 = 760 and the
// height 600 - 20 - 40 = 540.
TEST(RectLayout, OffsetsMoveEdgesOfStretchedRectangle) {
    Canvas canvas;
    canvas.SetScreenSize({800, 600});
    Element& e = canvas.Root().AddChild("E");
    e.EditTransform() = RectTransform::Stretch();
    // The uneven pivot shows that the offset setters make up for it; otherwise setting one edge
    // would shift the other.
    e.SetPivot({0.3f, 0.8f});
    e.SetOffsetMin({10, 20});
    e.SetOffsetMax({-30, -40});
    ExpectRect(e.ScreenRect(), {10, 20, 760, 540});
    EXPECT_NEAR(e.Transform().OffsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(e.Transform().OffsetMax().y, -40, 1e-4f);
}

// The panel's upper right corner is at (300, 200), so the button that hangs from it starts at (300
// - 50, 200 - 20) = (250, 180).
TEST(RectLayout, ChildPlacedInParentRectangle) {
    Canvas canvas;
    canvas.SetScreenSize({800, 600});
    Element& panel = canvas.Root().AddChild("Panel");
    panel.EditTransform() = Make({0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
    Element& button = panel.AddChild("Button");
    button.EditTransform() = Make({1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20});
    ExpectRect(button.ScreenRect(), {250, 180, 50, 20});
    // Just the parent changes here, and the child's rectangle has to follow by the same 100 on
    // both axes.
    panel.SetAnchoredPosition({0, 0});
    ExpectRect(button.ScreenRect(), {150, 80, 50, 20});
}

TEST(RectLayout, ScaleWithScreenSizeKeepsLayoutProportional) {
    Canvas canvas({1920, 1080}, 0.5f);
    const Vec2 screens[] = {{1920, 1080}, {960, 540}, {3840, 2160}};
    for (Vec2 screen : screens) {
        canvas.SetScreenSize(screen);
        Element* e = canvas.Find("E");
        // The element is made on the first pass and then kept, so the later passes test a new
        // layout of an existing tree.
        if (e == nullptr) {
            e = &canvas.Root().AddChild("E");
            e->EditTransform() = Make({0, 0}, {0, 0}, {0, 0}, {192, 108}, {384, 216});
        }
        const float k = screen.x / 1920.0f;
        EXPECT_NEAR(canvas.ScaleFactor(), k, 1e-5f);
        ExpectRect(e->ScreenRect(), {192 * k, 108 * k, 384 * k, 216 * k});
    }
}

// The screen is twice as wide and half as high as the reference. Halfway between the logarithms of
// 2 and 0.5 lies that of 1, whereas a plain average would give 1.25.
TEST(RectLayout, MatchBlendsWidthAndHeightLogarithmically) {
    Canvas canvas({1000, 1000}, 0.5f);
    canvas.SetScreenSize({2000, 500});
    EXPECT_NEAR(canvas.ScaleFactor(), 1.0f, 1e-5f);
    // At 0 the width alone decides and at 1 the height alone.
    canvas.SetMatchWidthOrHeight(0.0f);
    EXPECT_NEAR(canvas.ScaleFactor(), 2.0f, 1e-5f);
    canvas.SetMatchWidthOrHeight(1.0f);
    EXPECT_NEAR(canvas.ScaleFactor(), 0.5f, 1e-5f);
}

// The safe area runs from y 100 to 2300, which gives anchors of 100 / 2400 and 2300 / 2400 in
// height and the full 0 to 1 in width.
TEST(RectLayout, SafeAreaAnchorsFitTheSafeArea) {
    // A tall phone: 100 px cut at the bottom and 100 px at the top.
    Canvas canvas({1080, 1920}, 0.0f);
    canvas.SetScreenSize({1080, 2400});
    canvas.SetSafeArea({0, 100, 1080, 2200});
    Element& safe = canvas.Root().AddChild("Safe");
    safe.EditTransform() = RectTransform::Stretch();
    Vec2 anchorMin;
    Vec2 anchorMax;
    canvas.SafeAreaAnchors(anchorMin, anchorMax);
    // Stretch leaves no offsets, so moving the anchors is enough to make the rectangle equal the
    // safe area.
    safe.SetAnchors(anchorMin, anchorMax);
    ExpectRect(safe.ScreenRect(), {0, 100, 1080, 2200});

    // The header hangs from the top of the safe area, not of the screen: 2300 - 100 = 2200.
    Element& header = safe.AddChild("Header");
    header.EditTransform() = Make({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    // 100 canvas units at scale factor 1 (width matched: 1080 / 1080).
    ExpectRect(header.ScreenRect(), {0, 2200, 1080, 100});
}

// The given area spans x -50 to 950, which is cut to 0 to 800. Its y range, 20 to 580, already
// fits and is kept.
TEST(RectLayout, SafeAreaIsClampedToTheScreen) {
    Canvas canvas;
    canvas.SetScreenSize({800, 600});
    canvas.SetSafeArea({-50, 20, 1000, 560});
    ExpectRect(canvas.SafeArea(), {0, 20, 800, 560});
    canvas.ClearSafeArea();
    ExpectRect(canvas.SafeArea(), {0, 0, 800, 600});
}

// Unscaled, the panel would span x 300 to 500 and y 250 to 350. Doubling about its centre at (400,
// 300) moves the lower left corner to (200, 200), and the child's 10 units become 20 pixels.
TEST(RectLayout, LocalScaleActsAboutThePivotAndOnChildren) {
    Canvas canvas;
    canvas.SetScreenSize({800, 600});
    Element& panel = canvas.Root().AddChild("Panel");
    panel.EditTransform() = Make({0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 300}, {200, 100});
    panel.SetLocalScale({2, 2});
    ExpectRect(panel.ScreenRect(), {200, 200, 400, 200});
    Element& child = panel.AddChild("Child");
    child.EditTransform() = Make({0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    ExpectRect(child.ScreenRect(), {200, 200, 20, 20});
}

// The pivot at 100 units is at 200 pixels under the factor 2. The point is (10, 20) pixels away
// from it, which is (5, 10) in local units.
TEST(RectLayout, ScreenToLocalIsRelativeToThePivot) {
    Canvas canvas;
    canvas.SetScreenSize({800, 600});
    canvas.SetConstantScaleFactor(2.0f);
    Element& e = canvas.Root().AddChild("E");
    e.EditTransform() = Make({0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50});
    Vec2 local;
    ASSERT_TRUE(e.ScreenToLocal({210, 220}, local));
    EXPECT_NEAR(local.x, 5.0f, 1e-4f);
    EXPECT_NEAR(local.y, 10.0f, 1e-4f);
}

// Paths leave out the root's own name, so what Path returns can be handed back to Find. A gap in
// the middle of a path gives null.
TEST(ElementTree, FindsByPathAndNameAndReportsPath) {
    Canvas canvas;
    Element& play = canvas.Root().AddChild("Panel").AddChild("Buttons").AddChild("Play");
    EXPECT_EQ(canvas.Find("Panel/Buttons/Play"), &play);
    EXPECT_EQ(canvas.FindByName("Play"), &play);
    EXPECT_EQ(canvas.Find("Panel/Missing/Play"), nullptr);
    EXPECT_EQ(play.Path(), "Panel/Buttons/Play");
}

// Switching off a parent does not touch the child's own flag, so the child can come back as it was
// when the parent is switched on again.
TEST(ElementTree, InactiveParentMakesChildInactiveInHierarchy) {
    Canvas canvas;
    Element& panel = canvas.Root().AddChild("Panel");
    Element& child = panel.AddChild("Child");
    panel.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
}

// Moving "A" to the end lets "B" slide down to index 0.
TEST(ElementTree, SiblingIndexChangesOrder) {
    Canvas canvas;
    Element& a = canvas.Root().AddChild("A");
    canvas.Root().AddChild("B");
    a.SetAsLastSibling();
    EXPECT_EQ(canvas.Root().Child(0).Name(), "B");
    EXPECT_EQ(canvas.Root().Child(1).Name(), "A");
}

}  // namespace
}  // namespace engine::ui
