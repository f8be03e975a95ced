/*
 * Checks how a fitter places the edges of a rectangle on the screen's safe area, on the screen
 * itself or below a banner. A table-driven test sets screen, safe area and banner first and then
 * fits once through SetSides, comparing the resulting anchors and offsets. Separate tests cover
 * refitting after the screen or the banner changes, and the rules for arguments that name a side.
 * Offsets follow the rectangle convention: a positive minimum moves the left or bottom edge
 * inwards, a negative maximum the right or top edge.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"
#include "ui/safearea/FlexibleSafeArea.h"

namespace {

using engine::Vec2;
using engine::ui::Rect;
using ui::safearea::FlexibleSafeArea;
using ui::safearea::ManualBannerAdInfo;
using ui::safearea::SafeAreaEdgeMode;
using ui::safearea::SafeAreaSideType;

// Cases are written by position, with the four expected vectors last, so a new field in the middle
// shifts the meaning of each row.
struct FitCase {
    std::string name;
    Vec2 screen;
    Rect safeArea;
    // Sides set to `mode` with `offset`; the others stay off.
    SafeAreaSideType sides;
    SafeAreaEdgeMode mode;
    // Added to the edge's coordinate, not measured inwards: 5 moves a left inset of 120 to 125,
    // but a right offset of -80 to -75.
    float offset = 0.0f;
    Vec2 parentPivot{0.5f, 0.5f};
    float scaleFactor = 1.0f;
    float bannerHeight = 0.0f;  // > 0: the banner is shown
    Vec2 anchorMin, anchorMax, offsetMin, offsetMax;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

// A full-screen parent and, inside it, a rectangle laid out at design time over its middle
// (anchors 0.2..0.8, no offsets) carrying the fitter.
class SafeAreaFixture {
public:
    // The screen size and scale are set before the elements are added. The banner exists by the
    // time the body runs, although it is declared last, because member initializers finish first.
    SafeAreaFixture(Vec2 screen, float scaleFactor, Vec2 parentPivot) {
        canvas.SetScreenSize(screen);
        canvas.SetConstantScaleFactor(scaleFactor);
        parent = &canvas.Root().AddChild("Parent");
        parent->EditTransform() = engine::ui::RectTransform::Stretch();
        parent->SetPivot(parentPivot);
        rect = &parent->AddChild("Area");
        rect->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
        rect->SetSizeDelta({0, 0});
        fitter = &rect->AddWidget<FlexibleSafeArea>();
        fitter->SetBanner(banner);
    }
    engine::ui::Canvas canvas;
    engine::ui::Element* parent = nullptr;
    engine::ui::Element* rect = nullptr;
    FlexibleSafeArea* fitter = nullptr;
    std::shared_ptr<ManualBannerAdInfo> banner = std::make_shared<ManualBannerAdInfo>();
};

// Allows for float rounding in the divisions by screen size and scale; the text tells which vector
// failed.
void ExpectVec(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Holds nothing itself, because the fixture object needs screen, scale and pivot from the case and
// is built in the test body.
class SafeAreaFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(SafeAreaFitTest, PutsTheEdgesOnTheSafeAreaOrScreen) {
    const FitCase& c = GetParam();
    SafeAreaFixture f(c.screen, c.scaleFactor, c.parentPivot);
    f.canvas.SetSafeArea(c.safeArea);
    // Shown before SetSides, so the one fit that follows already has to count the banner. No late
    // pass runs before the checks.
    if (c.bannerHeight > 0.0f) f.banner->Show({320.0f, c.bannerHeight});
    f.fitter->SetSides(c.sides, c.mode, c.offset, true);
    const engine::ui::RectTransform& t = f.rect->Transform();
    ExpectVec(t.anchorMin, c.anchorMin, "anchorMin");
    ExpectVec(t.anchorMax, c.anchorMax, "anchorMax");
    ExpectVec(t.OffsetMin(), c.offsetMin, "offsetMin");
    ExpectVec(t.OffsetMax(), c.offsetMax, "offsetMax");
}

const Vec2 kPhone{1080, 2400};
// Leaves 100 pixels free at the bottom and 2400 - 100 - 2200 = 100 at the top.
const Rect kNotched{0, 100, 1080, 2200};

// A fitted side moves its anchor to the parent's edge and carries the inset as an offset: 100 at
// the bottom, -100 at the top. A banner of 150 makes the top -250. At scale 2 the bottom is 100 /
// 2 = 50 and the top (100 + 75) / 2 = 87.5. Stretch ignores the notch and leaves just the offset.
// A side that is not chosen keeps its design anchor of 0.2 or 0.8. In landscape the right inset is
// 2400 - 120 - 2200 = 80.
INSTANTIATE_TEST_SUITE_P(
    Fits, SafeAreaFitTest,
    ::testing::Values(
        FitCase{"AllFit", kPhone, kNotched, SafeAreaSideType::All, SafeAreaEdgeMode::Fit, 0, {0.5f, 0.5f}, 1, 0,
                {0, 0}, {1, 1}, {0, 100}, {0, -100}},
        FitCase{"BannerLowersTheTop", kPhone, kNotched, SafeAreaSideType::All, SafeAreaEdgeMode::Fit, 0, {0.5f, 0.5f},
                1, 150, {0, 0}, {1, 1}, {0, 100}, {0, -250}},
        // Scale 2: the banner lowers the top by 75 pixels, and offsets are in canvas units.
        FitCase{"BannerAtScaleTwo", kPhone, kNotched, SafeAreaSideType::All, SafeAreaEdgeMode::Fit, 0, {0.5f, 0.5f},
                2, 150, {0, 0}, {1, 1}, {0, 50}, {0, -87.5f}},
        FitCase{"StretchCoversTheScreenPlusOffsets", kPhone, kNotched, SafeAreaSideType::All,
                SafeAreaEdgeMode::Stretch, 10, {0.5f, 0.5f}, 1, 0, {0, 0}, {1, 1}, {10, 10}, {10, 10}},
        FitCase{"OnlyLeftKeepsTheOtherEdges", kPhone, Rect{60, 0, 1020, 2400}, SafeAreaSideType::Left,
                SafeAreaEdgeMode::Fit, 0, {0.5f, 0.5f}, 1, 0, {0, 0.2f}, {0.8f, 0.8f}, {60, 0}, {0, 0}},
        FitCase{"NoneLeavesTheEdge", kPhone, kNotched, SafeAreaSideType::All, SafeAreaEdgeMode::None, 0,
                {0.5f, 0.5f}, 1, 0, {0.2f, 0.2f}, {0.8f, 0.8f}, {0, 0}, {0, 0}},
        // Offsets count from the parent's edges whatever its pivot.
        FitCase{"ParentPivotAtLowerLeft", kPhone, kNotched, SafeAreaSideType::All, SafeAreaEdgeMode::Fit, 0, {0, 0},
                1, 0, {0, 0}, {1, 1}, {0, 100}, {0, -100}},
        FitCase{"ParentPivotAtUpperRight", kPhone, kNotched, SafeAreaSideType::All, SafeAreaEdgeMode::Fit, 0, {1, 1},
                1, 0, {0, 0}, {1, 1}, {0, 100}, {0, -100}},
        FitCase{"LandscapeNotchOnTheLeft", Vec2{2400, 1080}, Rect{120, 0, 2200, 1080},
                SafeAreaSideType::Left | SafeAreaSideType::Right, SafeAreaEdgeMode::Fit, 5, {0.5f, 0.5f}, 1, 0,
                {0, 0.2f}, {1, 0.8f}, {125, 0}, {-75, 0}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST(SafeAreaTest, TheLatePassRefitsOnAScreenChangeOrABannerWithinTheFrame) {
    SafeAreaFixture f(kPhone, 1, {0.5f, 0.5f});
    f.canvas.SetSafeArea(kNotched);
    // Fits to the portrait screen first, so the late pass has an outdated result to replace.
    f.fitter->SetFitted(0);
    f.canvas.SetScreenSize({2400, 1080});
    f.canvas.SetSafeArea(Rect{100, 0, 2200, 1080});
    // The new safe area leaves 100 on the left and 2400 - 100 - 2200 = 100 on the right, and
    // nothing at top or bottom.
    f.fitter->LateUpdate();
    ExpectVec(f.rect->Transform().OffsetMin(), {100, 0}, "after rotating");
    ExpectVec(f.rect->Transform().OffsetMax(), {-100, 0}, "after rotating");

    f.banner->Show({320, 50});  // UpdatedBanner refits at once
    ExpectVec(f.rect->Transform().OffsetMax(), {-100, -50}, "banner shown");
    f.banner->Hide();
    // Hiding is checked after a late pass, whereas showing above was checked without one.
    f.fitter->LateUpdate();
    ExpectVec(f.rect->Transform().OffsetMax(), {-100, 0}, "banner hidden");
}

TEST(SafeAreaTest, ResetLeavesTheRectangleAndSideArgumentsMustBeOneSide) {
    SafeAreaFixture f(kPhone, 1, {0.5f, 0.5f});
    f.fitter->Reset();
    ExpectVec(f.rect->Transform().anchorMin, {0.2f, 0.2f}, "anchorMin");
    // Side values are flags, so All and Left | Top name several sides at once and are refused
    // where exactly one is needed.
    EXPECT_THROW(f.fitter->EnableSide(SafeAreaSideType::All, true), std::out_of_range);
    EXPECT_THROW(f.fitter->GetSideConfiguration(SafeAreaSideType::Left | SafeAreaSideType::Top), std::out_of_range);
    // Caught by hand to compare the message, which is the name of the argument.
    try {
        f.fitter->SetMode(SafeAreaSideType::All, SafeAreaEdgeMode::Fit);
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "side");
    }
    // The first argument is the top and the last the right side. An empty one leaves its side
    // alone, so the bottom stays at 0.
    f.fitter->SetOffsets(4.0f, std::nullopt, std::nullopt, 2.0f);
    EXPECT_EQ(f.fitter->GetSideOffset(SafeAreaSideType::Top), 4.0f);
    EXPECT_EQ(f.fitter->GetSideOffset(SafeAreaSideType::Bottom), 0.0f);
    EXPECT_EQ(f.fitter->GetSideOffset(SafeAreaSideType::Right), 2.0f);
}

}  // namespace
