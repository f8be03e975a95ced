/*
 * Tests the path from a canvas of elements and widgets to the quads that get drawn. Painting a
 * scene turns the canvas into overlay quads, and the tests read their corners, colors, clip
 * rectangles and texture coordinates. Canvas rectangles start at the lower left while overlay
 * positions start at the top left, so expected y values are flipped against the 600 high screen.
 * The radial test stops a stage earlier and inspects the canvas draw list.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/render/FontCache.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/OverlayImageStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {
namespace {

using testing_support::UiTestScene;

struct DrawScene : UiTestScene {
    render::FontCache fonts;
    render::OverlayImageStore images;
    // The painter is built from fonts and images, and members are initialized in declaration
    // order, so both must stay declared above it.
    UiPainter painter{fonts, images};
    render::Overlay2D overlay;

    void Paint() {
        // Clearing first means the overlay holds the quads of one paint, so tests can count them.
        overlay.Clear();
        painter.Paint(canvas, overlay);
    }
};

TEST(CanvasDraw, QuadsFollowDrawOrderAndFlipToTopLeftOrigin) {
    DrawScene s;
    Element& back = UiTestScene::Box(s.canvas.Root(), "Back", {100, 100, 200, 50});
    back.AddWidget<Image>().SetColor(Color::Red());
    Element& front = UiTestScene::Box(back, "Front", {0, 0, 10, 10});
    front.AddWidget<Image>().SetColor(Color::Blue());
    Element& hidden = UiTestScene::Box(s.canvas.Root(), "Hidden", {0, 0, 10, 10});
    hidden.AddWidget<Image>();
    hidden.SetActive(false);
    s.Paint();
    // The parent is drawn before its child, and the inactive element yields no quad.
    ASSERT_EQ(s.overlay.quads.size(), 2u);
    const render::OverlayQuad& q = s.overlay.quads[0];
    EXPECT_EQ(q.color, Color::Red());
    // Lower-left (100, 100) on an 800 x 600 screen: top-left corner at y 600 - 150.
    EXPECT_FLOAT_EQ(q.positions[0].x, 100.0f);
    EXPECT_FLOAT_EQ(q.positions[0].y, 450.0f);
    EXPECT_FLOAT_EQ(q.positions[2].x, 300.0f);
    // The opposite corner is the lower right: x is 100 + 200, and y is 600 - 100 because the box's
    // bottom edge lies 100 above the screen's.
    EXPECT_FLOAT_EQ(q.positions[2].y, 500.0f);
    EXPECT_EQ(s.overlay.quads[1].color, Color::Blue());
}

TEST(CanvasDraw, GroupAlphaMultipliesAndSelectableTints) {
    DrawScene s;
    Element& panel = UiTestScene::Box(s.canvas.Root(), "Panel", {0, 0, 400, 400});
    panel.AddWidget<CanvasGroup>().SetAlpha(0.5f);
    int clicks = 0;
    Button& button = s.MakeButton(panel, "Play", {10, 10, 100, 40}, clicks);
    button.SetInteractable(false);
    s.Paint();
    ASSERT_EQ(s.overlay.quads.size(), 1u);
    // The group's 0.5 and the alpha of the button's disabled color multiply; neither replaces the
    // other.
    EXPECT_FLOAT_EQ(s.overlay.quads[0].color.a, 0.5f * button.Colors().disabled.a);
}

TEST(CanvasDraw, MaskClipsChildrenAndFillCutsTheQuad) {
    DrawScene s;
    Element& view = UiTestScene::Box(s.canvas.Root(), "View", {100, 100, 200, 200});
    view.AddWidget<RectMask>();
    Element& bar = UiTestScene::Box(view, "Bar", {0, 0, 100, 20});
    Image& fill = bar.AddWidget<Image>();
    fill.SetFillMethod(FillMethod::Horizontal);
    fill.SetFillAmount(0.25f);
    s.Paint();
    ASSERT_EQ(s.overlay.quads.size(), 1u);
    const render::OverlayQuad& q = s.overlay.quads[0];
    EXPECT_TRUE(q.clipped);
    EXPECT_FLOAT_EQ(q.clip.x, 100.0f);
    // The mask reaches from 100 to 300 above the bottom, so its top edge lies 600 - 300 = 300 from
    // the top.
    EXPECT_FLOAT_EQ(q.clip.y, 300.0f);
    EXPECT_FLOAT_EQ(q.clip.width, 200.0f);
    // A quarter of the 100 wide bar is 25, and the texture coordinate stops at 0.25 too, so the
    // image is cut off rather than squeezed.
    EXPECT_FLOAT_EQ(q.positions[1].x - q.positions[0].x, 25.0f);
    EXPECT_FLOAT_EQ(q.uvs[1].x, 0.25f);
}

TEST(CanvasDraw, RadialFillCoversTheSweptSectorOnly) {
    struct Case {
        float amount;
        std::size_t pieces;
    };
    // The sector is built from one piece per quarter turn begun: 0.25 fills one, 0.3 reaches into
    // a second, 0.5 fills two and 0.99 needs all four.
    for (Case c : {Case{0.25f, 1}, Case{0.3f, 2}, Case{0.5f, 2}, Case{0.99f, 4}}) {
        UiTestScene s;
        Element& gauge = UiTestScene::Box(s.canvas.Root(), "Gauge", {100, 100, 200, 100});
        Image& image = gauge.AddWidget<Image>();
        image.SetFillMethod(FillMethod::Radial360);
        image.SetFillAmount(c.amount);
        UiDrawList list;
        // The draw list is still in canvas coordinates, so the checks below use the element's own
        // rectangle without flipping y.
        s.canvas.BuildDrawList(list);
        EXPECT_EQ(list.commands.size(), c.pieces) << c.amount;
        for (const UiDrawCommand& command : list.commands) {
            for (std::size_t i = 0; i < 4; ++i) {
                const Vec2 p = command.corners[i];
                EXPECT_TRUE(Rect(100, 100, 200, 100).Contains(p)) << c.amount;
                // Clockwise from the top: up to half a turn stays in the right half.
                if (c.amount <= 0.5f) {
                    // The box spans x from 100 to 300, so 200 is its center line.
                    EXPECT_GE(p.x, 200.0f - 1e-3f) << c.amount;
                }
                // Each corner's texture coordinate follows from its place in the box, so the image
                // stays put while the sector grows.
                EXPECT_NEAR(command.uvs[i].x, (p.x - 100.0f) / 200.0f, 1e-4f);
                EXPECT_NEAR(command.uvs[i].y, (p.y - 100.0f) / 100.0f, 1e-4f);
            }
        }
    }
}

TEST(CanvasDraw, CyrillicTextBecomesGlyphQuadsInsideItsBox) {
    DrawScene s;
    Element& title = UiTestScene::Box(s.canvas.Root(), "Title", {100, 100, 400, 60});
    Text& text = title.AddWidget<Text>();
    // Five letters that take two bytes each in UTF-8, so handling the text byte by byte would not
    // give the five quads expected below.
    text.SetText("Гонки");
    text.SetFontSize(32);
    text.SetAlignment(TextAnchor::MiddleCenter);
    s.Paint();
    ASSERT_EQ(s.overlay.quads.size(), 5u);
    for (const render::OverlayQuad& q : s.overlay.quads) {
        EXPECT_NE(q.image, render::kWhiteImage);
        EXPECT_GE(q.positions[0].x, 100.0f);
        EXPECT_LE(q.positions[2].x, 500.0f);
        // The box covers 100 to 160 above the bottom, which becomes 440 to 500 from the top.
        EXPECT_GE(q.positions[0].y, 600.0f - 160.0f);
        EXPECT_LE(q.positions[2].y, 600.0f - 100.0f);
    }
}

TEST(CanvasDraw, BestFitShrinksLongTextToItsBox) {
    DrawScene s;
    Element& label = UiTestScene::Box(s.canvas.Root(), "Label", {0, 0, 120, 30});
    Text& text = label.AddWidget<Text>();
    text.SetText("A rather long caption");
    // Without wrapping, the caption can't escape to a second line, so a smaller font is what makes
    // it fit.
    text.SetWrap(false);
    text.SetBestFit(true, 6, 60);
    s.Paint();
    ASSERT_FALSE(s.overlay.quads.empty());
    float right = 0.0f;
    for (const render::OverlayQuad& q : s.overlay.quads) right = std::max(right, q.positions[2].x);
    // One pixel of slack is allowed on the 120 wide box. The lower bound below catches text shrunk
    // much further than the box requires.
    EXPECT_LE(right, 121.0f);
    EXPECT_GT(right, 60.0f);
}

}  // namespace
}  // namespace engine::ui
