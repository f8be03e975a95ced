/*
 * Checks that overlay rectangles and text turn into finished quads, with corners, image, colour
 * and clipping settled as they are added.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/OverlayImageStore.h"

namespace engine::render {
namespace {

TEST(Overlay2DTest, TransformAppliesToCornersAsTheyAreAdded) {
    Overlay2D overlay;
    overlay.SetTransform(Mat4::Translation({10, 20, 0}) * Mat4::Scaling({2, 2, 1}));
    overlay.AddRect({1, 1, 4, 3}, Color::Red());
    overlay.SetTransform(Mat4::Identity());
    overlay.AddRect({1, 1, 4, 3}, Color::Blue());
    ASSERT_EQ(overlay.quads.size(), 2u);
    // Scaling comes first, then the shift: corner {1, 1} goes to {2, 2} and {12, 22}, and the
    // opposite corner {5, 4} to {10, 8} and {20, 28}.
    EXPECT_EQ(overlay.quads[0].positions[0], (Vec2{12, 22}));
    EXPECT_EQ(overlay.quads[0].positions[2], (Vec2{20, 28}));
    EXPECT_EQ(overlay.quads[1].positions[2], (Vec2{5, 4}));
    overlay.Clear();
    EXPECT_TRUE(overlay.quads.empty());
    EXPECT_EQ(overlay.Transform().m, Mat4::Identity().m);
}

TEST(Overlay2DTest, TextBecomesQuadsOnTheAtlasImage) {
    auto font = Font::Load(Font::kRegularPath, 20.0f);
    OverlayImageStore images;
    const OverlayImageId atlas = images.Add(font->Atlas());
    EXPECT_NE(atlas, kWhiteImage);
    EXPECT_EQ(images.Find(atlas), font->Atlas().get());
    EXPECT_EQ(images.Find(kWhiteImage), nullptr);
    Overlay2D overlay;
    const OverlayRect clip{0, 0, 50, 50};
    overlay.AddText(*font, atlas, "Hi Ю", {10, 10, 200, 30}, Color::Green(), {}, &clip);
    // Four characters give three quads, as the space has nothing to draw. The Cyrillic letter is
    // two bytes of UTF-8 but one glyph.
    ASSERT_EQ(overlay.quads.size(), 3u);
    for (const auto& q : overlay.quads) {
        EXPECT_EQ(q.image, atlas);
        EXPECT_TRUE(q.clipped);
        EXPECT_EQ(q.color, Color::Green());
    }
}

}  // namespace
}  // namespace engine::render
