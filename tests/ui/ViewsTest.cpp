/*
 * Checks what the info panel, progress bars, touch pad and outside-click checker show or raise for
 * given input, with most weight on the edges of their ranges. Time formats and bar colours are
 * tested through static functions with no canvas. The other tests lay out small rectangles on a
 * canvas and feed widgets values or pointer positions directly. The click checker keeps its
 * exclusions in static state, so its test resets it at both ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"
#include "ui/views/InfoPanelView.h"
#include "ui/views/InputSystemTouchHandler.h"
#include "ui/views/OutsideClickChecker.h"
#include "ui/views/ProgressBarViews.h"

namespace {

using engine::Color;
using engine::Vec2;
using ui::views::InfoPanelView;

constexpr std::int64_t kDay = 86400;

TEST(InfoPanelViewTest, TimeFormatsDropOrKeepTheDays) {
    // One of each unit, so every field reads 01. FormatHours drops the day rather than turning it
    // into 25 hours, while the days field may grow past two digits. Negative times show as zero.
    const std::int64_t all = kDay + 3600 + 60 + 1;
    EXPECT_EQ(InfoPanelView::FormatHours(all), "01:01:01");
    EXPECT_EQ(InfoPanelView::FormatDays(all), "01:01:01:01");
    EXPECT_EQ(InfoPanelView::FormatDays(123 * kDay), "123:00:00:00");
    EXPECT_EQ(InfoPanelView::FormatHours(-5), "00:00:00");
}

TEST(InfoPanelViewTest, RemainingTimeRoundsUpOrShowsTwoDecimals) {
    EXPECT_EQ(InfoPanelView::FormatCeilSeconds(2.1f), "3");
    EXPECT_EQ(InfoPanelView::FormatCeilSeconds(2.0f), "2");
    EXPECT_EQ(InfoPanelView::FormatSecondsFixed2(2.1f), "2.10");
    // Values no whole number can hold show 0 instead of an undefined conversion.
    EXPECT_EQ(InfoPanelView::FormatCeilSeconds(std::numeric_limits<float>::infinity()), "0");
    EXPECT_EQ(InfoPanelView::FormatCeilSeconds(std::numeric_limits<float>::quiet_NaN()), "0");
    // Finite, yet far beyond a 64-bit integer, so testing for infinity and NaN alone would still
    // let it reach the conversion.
    EXPECT_EQ(InfoPanelView::FormatCeilSeconds(3e30f), "0");
}

TEST(InfoPanelViewTest, ShowingATimeColoursAndShowsTheBackgroundAndHideEmptiesIt) {
    engine::ui::Canvas canvas;
    auto& tag = canvas.Root().AddChild("Tag");
    auto& label = tag.AddChild("Label").AddWidget<engine::ui::Text>();
    auto& background = tag.AddChild("Background").AddWidget<engine::ui::Image>();
    auto& view = tag.AddWidget<InfoPanelView>();
    const Color base{0.8f, 0.8f, 0.8f, 1.0f};
    view.Bind(&label, &background, base);
    // Hidden first, so that the active check below proves that showing a time brings the
    // background back.
    background.Owner().SetActive(false);

    view.SetTimeSpanLongHours(61);
    EXPECT_EQ(label.GetText(), "00:01:01");
    EXPECT_EQ(background.GetColor(), base);
    EXPECT_TRUE(background.Owner().ActiveSelf());
    // Replaces the text as well as the colour; the base colour given to Bind applies to the time
    // display above.
    view.SetColor("Red", Color::Red());
    EXPECT_EQ(label.GetText(), "Red");
    EXPECT_EQ(background.GetColor(), Color::Red());
    view.Hide();
    EXPECT_EQ(label.GetText(), "");
    EXPECT_FALSE(background.Owner().ActiveSelf());
}

TEST(ProgressBarTest, ColourBarShowsTheOutOfRangeColourOutsideZeroToOne) {
    const Color start = Color::Black();
    const Color end = Color::Green();
    const Color out = Color::Red();
    using ui::views::ImageColorProgressBarView;
    // Both ends belong to the range: exactly 0 and 1 give the start and end colours, and the third
    // colour begins just beyond them.
    EXPECT_EQ(ImageColorProgressBarView::ColorAt(1.0f, start, end, out), end);
    EXPECT_EQ(ImageColorProgressBarView::ColorAt(0.0f, start, end, out), start);
    EXPECT_EQ(ImageColorProgressBarView::ColorAt(1.01f, start, end, out), out);
    EXPECT_EQ(ImageColorProgressBarView::ColorAt(-0.01f, start, end, out), out);
    // Comparisons with NaN are false, so the range has to be tested as "inside" for NaN to fall
    // through to the out-of-range colour.
    EXPECT_EQ(ImageColorProgressBarView::ColorAt(std::numeric_limits<float>::quiet_NaN(), start, end, out), out);
    EXPECT_FLOAT_EQ(ImageColorProgressBarView::ColorAt(0.5f, start, end, out).g, 0.5f);
}

TEST(ProgressBarTest, ImageBarFillsAndColoursFromTheGradient) {
    engine::ui::Canvas canvas;
    auto& fill = canvas.Root().AddChild("Fill").AddWidget<engine::ui::Image>();
    auto& bar = canvas.Root().AddWidget<ui::views::ImageProgressBarView>();
    bar.Bind(&fill, {{{0.0f, Color::Red()}, {1.0f, Color::Green()}}});
    // A quarter of the way from red to green leaves 0.75 red and 0.25 green.
    bar.SetNormalizedProgress(0.25f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(fill.GetColor().r, 0.75f);
    EXPECT_FLOAT_EQ(fill.GetColor().g, 0.25f);
}

class TouchPadTest : public ::testing::Test {
protected:
    // With anchors and pivot at the zero corner, the pad covers 100 to 200 on both axes of the
    // screen. The canvas owns the handler; the fixture keeps a plain pointer to it. The 3.0 scales
    // movement, so a delta of (10, 20) is read back as (30, 60).
    void SetUp() override {
        canvas_.SetScreenSize({400, 400});
        auto& pad = canvas_.Root().AddChild("Pad");
        pad.SetAnchors({0, 0}, {0, 0});
        pad.SetPivot({0, 0});
        pad.SetAnchoredPosition({100, 100});
        pad.SetSizeDelta({100, 100});
        handler_ = &pad.AddWidget<ui::views::InputSystemTouchHandler>(3.0f, false);
    }
    engine::ui::Canvas canvas_;
    ui::views::InputSystemTouchHandler* handler_ = nullptr;
};

TEST_F(TouchPadTest, ATouchStartingOutsideNeverStartsAndOneLeavingEndsWithZeroDelta) {
    handler_->ProcessPointer(true, {50, 50}, {});
    EXPECT_FALSE(handler_->IsTouchInProgress());
    handler_->ProcessPointer(true, {150, 150}, {100, 100});
    EXPECT_FALSE(handler_->IsTouchInProgress()) << "slid in from outside";
    // The release ends the press that began outside. Without it the next call would still belong
    // to that press and could not start a touch.
    handler_->ProcessPointer(false, {150, 150}, {});

    handler_->ProcessPointer(true, {100, 100}, {});  // the edge counts as inside
    EXPECT_TRUE(handler_->IsTouchInProgress());
    handler_->ProcessPointer(true, {110, 120}, {10, 20});
    EXPECT_EQ(handler_->Delta(), Vec2(30, 60));
    // x = 300 is past the right edge at 200, so the touch ends and its movement of 190 is dropped
    // instead of being reported as a last jump.
    handler_->ProcessPointer(true, {300, 120}, {190, 0});
    EXPECT_FALSE(handler_->IsTouchInProgress());
    EXPECT_EQ(handler_->Delta(), Vec2(0, 0));
}

TEST(OutsideClickCheckerTest, RaisesOnlyWithLiveExclusionsAndOutsideAllOfThem) {
    // Exclusions are static and outlive a test, so leftovers from elsewhere would change the first
    // click.
    ui::views::OutsideClickChecker::Reset();
    int raised = 0;
    auto connection = ui::views::OutsideClickChecker::OutsideClick().Connect([&] { ++raised; });
    ui::views::OutsideClickChecker::HandlePointerClick({10, 10});
    EXPECT_EQ(raised, 0) << "no exclusions registered";

    engine::ui::Canvas canvas;
    canvas.SetScreenSize({400, 400});
    auto& rect = canvas.Root().AddChild("Info");
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({100, 100});
    ui::views::OutsideClickChecker::AddRectTransformExclusion(rect);
    // The rectangle covers 0 to 100 on both axes, so this click is inside it and stays silent,
    // while the one at 250 is outside.
    ui::views::OutsideClickChecker::HandlePointerClick({50, 50});
    EXPECT_EQ(raised, 0);
    ui::views::OutsideClickChecker::HandlePointerClick({250, 250});
    EXPECT_EQ(raised, 1);

    // The rectangle goes with its scene: it is skipped, never reached.
    rect.Destroy();
    EXPECT_EQ(ui::views::OutsideClickChecker::ExclusionCount(), 0u);
    // The same point was silent while the rectangle covered it. Now the click is raised although
    // the count is zero, unlike the first click, which came before any exclusion had been
    // registered.
    ui::views::OutsideClickChecker::HandlePointerClick({50, 50});
    EXPECT_EQ(raised, 2);
    ui::views::OutsideClickChecker::Reset();
}

}  // namespace
