/*
 * Checks font loading, text measuring, wrapping and quad layout against each other, mostly with
 * one regular font at 24 pixels. Expected widths come from the font's own measurements, not from
 * fixed pixel counts. The remaining cases cover a missing font file, broken UTF-8 and the sharing
 * of cached fonts.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/FontCache.h"

namespace engine::render {
namespace {

class FontTest : public ::testing::Test {
protected:
    // The font is loaded once per test suite and shared by its tests, which only read it. Suites
    // derived from this fixture run the same set-up and tear-down for themselves.
    static void SetUpTestSuite() { font_ = Font::Load(Font::kRegularPath, 24.0f); }
    static void TearDownTestSuite() { font_.reset(); }
    static std::shared_ptr<Font> font_;
};
std::shared_ptr<Font> FontTest::font_;

TEST_F(FontTest, LoadsLatinAndCyrillicGlyphsFromDejaVu) {
    ASSERT_FALSE(font_->IsFallback());
    for (char32_t cp : {U'A', U'z', U'0', U'é', U'Ж', U'я', U'Ё', U'—'}) {
        EXPECT_TRUE(font_->HasGlyph(cp)) << static_cast<unsigned>(cp);
        EXPECT_GT(font_->Advance(cp), 0.0f) << static_cast<unsigned>(cp);
    }
    // Descent counts as a positive distance below the baseline, so the two add up to the pixel
    // size.
    EXPECT_NEAR(font_->Ascent() + font_->Descent(), 24.0f, 0.5f);
    EXPECT_GE(font_->LineHeight(), 23.9f);
}

TEST_F(FontTest, AtlasHoldsCoverageInAlpha) {
    const auto& atlas = *font_->Atlas();
    ASSERT_EQ(atlas.rgba.size(), static_cast<std::size_t>(atlas.width * atlas.height * 4));
    std::size_t covered = 0;
    // Starts at byte 3 and moves by 4, so it reads only the alpha of each RGBA pixel. Pixels more
    // than about half covered are counted.
    for (std::size_t i = 3; i < atlas.rgba.size(); i += 4) covered += atlas.rgba[i] > 128 ? 1 : 0;
    EXPECT_GT(covered, 1000u);
}

TEST_F(FontTest, WidthIsSumOfAdvancesAndGrowsWithText) {
    const float one = font_->MeasureWidth("W");
    EXPECT_NEAR(one, font_->Advance(U'W'), 0.01f);
    EXPECT_GT(font_->MeasureWidth("WW"), one * 1.9f);
    EXPECT_GT(font_->MeasureWidth("Привет"), font_->MeasureWidth("При"));
    EXPECT_FLOAT_EQ(font_->MeasureWidth(""), 0.0f);
    // The widest of several lines counts.
    EXPECT_FLOAT_EQ(font_->MeasureWidth("ab\nabcdef\nabc"), font_->MeasureWidth("abcdef"));
}

TEST_F(FontTest, LargerPixelSizeScalesMetrics) {
    auto big = Font::Load(Font::kRegularPath, 48.0f);
    EXPECT_NEAR(big->MeasureWidth("Hello") / font_->MeasureWidth("Hello"), 2.0f, 0.1f);
    EXPECT_NEAR(big->LineHeight() / font_->LineHeight(), 2.0f, 0.1f);
}

struct WrapCase {
    const char* text;
    // Relative to the font's pixel size: 5 ems at 24 pixels make a line of 120 pixels.
    float widthInEms;
};

class FontWrapTest : public FontTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(FontWrapTest, EveryWrappedLineFitsAndNoLetterIsLost) {
    const WrapCase c = GetParam();
    const float maxWidth = c.widthInEms * font_->PixelSize();
    const auto lines = font_->WrapLines(c.text, maxWidth);
    ASSERT_GT(lines.size(), 1u);
    std::string joinedLetters;
    for (const auto& line : lines) {
        EXPECT_LE(font_->MeasureWidth(line), maxWidth + 0.01f) << line;
        EXPECT_FALSE(line.empty());
        // Spaces are left out on both sides of the comparison because wrapping may drop them at a
        // break. Working on bytes is fine for Cyrillic, as no byte of a multi-byte UTF-8 character
        // equals a space or newline.
        for (char ch : line)
            if (ch != ' ') joinedLetters += ch;
    }
    std::string expected;
    for (const char* p = c.text; *p != 0; ++p)
        if (*p != ' ' && *p != '\n') expected += *p;
    EXPECT_EQ(joinedLetters, expected);
}

// The long single word has no space to break at, so it must be split between letters. The last
// text has a newline of its own, which forces a second line even at a generous width.
INSTANTIATE_TEST_SUITE_P(LatinAndCyrillic, FontWrapTest,
                         ::testing::Values(WrapCase{"the quick brown fox jumps over the lazy dog", 5.0f},
                                           WrapCase{"съешь же ещё этих мягких французских булок", 6.0f},
                                           WrapCase{"Supercalifragilisticexpialidocious", 3.0f},
                                           WrapCase{"first line\nsecond line is here", 20.0f}));

TEST_F(FontTest, WrapBreaksAtSpacesWhenWordsFit) {
    // The line holds exactly these two words plus one pixel of slack, so the third word has to
    // move down.
    const float width = font_->MeasureWidth("hello world");
    const auto lines = font_->WrapLines("hello world again", width + 1.0f);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "hello world");
    EXPECT_EQ(lines[1], "again");
    // A width of zero means no wrapping, not a line that nothing fits into.
    EXPECT_EQ(font_->WrapLines("hello world", 0.0f).size(), 1u);
}

TEST_F(FontTest, WrapDropsTheSpacesAtBreaksAndKeepsEmptyLines) {
    // Wide enough for either word but not for both, so the break must fall between them.
    const float width = std::max(font_->MeasureWidth("hello"), font_->MeasureWidth("world")) + 1.0f;
    EXPECT_EQ(font_->WrapLines("  hello   world  ", width), (std::vector<std::string>{"hello", "world"}));
    EXPECT_EQ(font_->WrapLines("a\n\nb", 500.0f), (std::vector<std::string>{"a", "", "b"}));
    // Empty text still gives one empty line, so the result is never without lines here.
    EXPECT_EQ(font_->WrapLines("", 500.0f), (std::vector<std::string>{""}));
    // A single letter wider than the line still takes a line of its own.
    EXPECT_EQ(font_->WrapLines("WW", 1.0f), (std::vector<std::string>{"W", "W"}));
}

TEST_F(FontTest, MeasureTextCountsWrappedLines) {
    const Vec2 one = font_->MeasureText("hello");
    // The second word wraps, so the block is one line higher but no wider than a single word.
    const Vec2 two = font_->MeasureText("hello hello", font_->MeasureWidth("hello") + 1.0f);
    EXPECT_NEAR(two.y - one.y, font_->LineHeight(), 0.01f);
    EXPECT_NEAR(two.x, one.x, 0.01f);
}

struct AlignCase {
    TextAlign align;
    float expectedLeftFraction;  // of the free space left of the text
};

class FontAlignTest : public FontTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(FontAlignTest, AlignmentPlacesTheLineInTheBox) {
    const float boxWidth = 400.0f;
    std::vector<GlyphQuad> quads;
    TextLayoutOptions options;
    options.align = GetParam().align;
    font_->LayoutQuads("IIII", Vec2{100, 50}, Vec2{boxWidth, 40}, options, quads);
    ASSERT_EQ(quads.size(), 4u);
    const float textWidth = font_->MeasureWidth("IIII");
    // The free space is shared out by the fraction. If the text were 40 wide, the pen would start
    // at 100 when left-aligned, 280 when centred and 460 when right-aligned.
    const float expectedPen = 100.0f + (boxWidth - textWidth) * GetParam().expectedLeftFraction;
    // The first glyph's left edge sits within its bearing of the pen position.
    EXPECT_NEAR(quads.front().topLeft.x, expectedPen, font_->PixelSize() * 0.3f);
    for (const auto& q : quads) {
        EXPECT_GE(q.topLeft.y, 50.0f - 1.0f);
        // The text must stay within one line's height from the top of the box, give or take a
        // pixel.
        EXPECT_LE(q.bottomRight.y, 50.0f + font_->Ascent() + font_->Descent() + 1.0f);
        EXPECT_LT(q.uvTopLeft.x, q.uvBottomRight.x);
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, FontAlignTest,
                         ::testing::Values(AlignCase{TextAlign::Left, 0.0f}, AlignCase{TextAlign::Center, 0.5f},
                                           AlignCase{TextAlign::Right, 1.0f}));

TEST(FontFallbackTest, MissingFileGivesVisibleBoxes) {
    // A font that can't be read still yields a usable object, which keeps the requested path and
    // marks itself as a fallback.
    auto font = Font::Load("/nonexistent/NoSuchFont.ttf", 20.0f);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsFallback());
    EXPECT_EQ(font->Path(), "/nonexistent/NoSuchFont.ttf");
    std::vector<GlyphQuad> quads;
    font->LayoutQuads("Ab Жя", Vec2{0, 0}, Vec2{200, 30}, {}, quads);
    // Five characters give four quads: the space moves the pen but draws nothing.
    EXPECT_EQ(quads.size(), 4u);
    EXPECT_GT(font->MeasureWidth("Ab"), 0.0f);
}

TEST(FontUtf8Test, MalformedBytesDecodeToReplacementAndAdvance) {
    // An "a", a valid two-byte "é", a byte that can't occur in UTF-8, and a lead byte cut off by
    // the end of the text. The decoder must move the index on for each, bad ones included, or the
    // loop below would not end.
    const std::string text = "a\xC3\xA9\xFF\xD0";
    std::size_t i = 0;
    std::vector<char32_t> out;
    while (i < text.size()) out.push_back(DecodeUtf8(text, i));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], U'a');
    EXPECT_EQ(out[1], U'é');
    EXPECT_EQ(out[2], 0xFFFDu);
    EXPECT_EQ(out[3], 0xFFFDu);
}

TEST(FontCacheTest, SameFileAndSizeGivesTheSameFont) {
    FontCache cache;
    const auto& a = cache.Get(Font::kBoldPath, 16);
    const auto& b = cache.Get(Font::kBoldPath, 16);
    const auto& c = cache.Get(Font::kBoldPath, 17);
    // Compares the objects themselves, not their contents: an equal path and size must return the
    // font already loaded, while one pixel more makes a separate one.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), c.get());
    EXPECT_FALSE(a->IsFallback());
}

}  // namespace
}  // namespace engine::render
