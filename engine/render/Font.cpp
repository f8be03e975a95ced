/*
 * Draws a fixed set of characters from a TrueType file into one atlas image at one pixel size,
 * then measures, wraps and lays out UTF-8 text as textured quads. Load falls back to hollow boxes
 * when the file cannot be used, so the text methods work either way. MeasureText and LayoutQuads
 * both split lines through SplitLines and so agree on breaks; they also share lineScratch_, so
 * calls on one font must not overlap in time.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine::render {

namespace {

// Both ends are included, so a range holds last - first + 1 code points: 0x20 to 0x7E is 95.
struct CodeRange {
    char32_t first;
    char32_t last;
};

// Basic Latin, Latin-1, Latin Extended-A, Cyrillic, dashes and quotes, ellipsis, euro,
// numero, trade mark.
constexpr CodeRange kRanges[] = {{0x20, 0x7E},     {0xA0, 0xFF},     {0x100, 0x17F}, {0x400, 0x4FF},
                                 {0x2010, 0x2027}, {0x20AC, 0x20AC}, {0x2116, 0x2116}, {0x2122, 0x2122}};

// An empty file counts as a failure, so the font parser always gets at least one byte.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

// stb_truetype keeps a pointer into the font bytes, so ttf must live as long as info and never be
// resized. Kerning still reads both after the atlas is built.
struct Font::Face {
    std::vector<unsigned char> ttf;
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

// Defined here, where Face is a complete type and can be deleted.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& ttfPath, float pixelSize) {
    std::shared_ptr<Font> font(new Font());
    font->path_ = ttfPath;
    font->pixelSize_ = std::clamp(pixelSize, 1.0f, 512.0f);
    std::vector<unsigned char> ttf;
    if (!ReadFile(ttfPath, ttf)) {
        spdlog::error("font file '{}' cannot be read; text is drawn as boxes", ttfPath);
        font->MakeFallback();
    } else if (!font->Rasterise(ttf)) {
        spdlog::error("font file '{}' is not a TrueType font stb_truetype can read; text is drawn as boxes", ttfPath);
        font->MakeFallback();
    }
    return font;
}

// Sets glyphs_, face_ and atlas_ only once nothing can fail any more. The metrics are written
// earlier, but after a failure MakeFallback replaces them.
bool Font::Rasterise(const std::vector<unsigned char>& ttf) {
    auto face = std::make_unique<Face>();
    face->ttf = ttf;
    const int offset = stbtt_GetFontOffsetForIndex(face->ttf.data(), 0);
    if (offset < 0 || stbtt_InitFont(&face->info, face->ttf.data(), offset) == 0) return false;
    face->scale = stbtt_ScaleForPixelHeight(&face->info, pixelSize_);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * face->scale;
    // stb_truetype gives the descent as a negative number below the baseline; it is stored as a
    // positive length. Values of 800, -200 and a gap of 100 make a line height of 1100 font units
    // times the scale.
    descent_ = static_cast<float>(-descent) * face->scale;
    lineHeight_ = static_cast<float>(ascent - descent + lineGap) * face->scale;

    std::size_t glyphCount = 0;
    for (const CodeRange& r : kRanges) glyphCount += static_cast<std::size_t>(r.last - r.first + 1);
    const float cell = pixelSize_ + 2.0f;
    int side = 64;
    // Estimates the atlas from the glyph count, counting 0.7 of a full cell for each. The ranges
    // hold 602 code points, so at 16 pixels the cell is 18 and the need about 136,500 pixels: 256
    // squared is too small and 512 is chosen.
    while (static_cast<float>(side) * static_cast<float>(side) < cell * cell * static_cast<float>(glyphCount) * 0.7f)
        side *= 2;

    std::vector<stbtt_packedchar> packed(glyphCount);
    std::vector<unsigned char> coverage;
    int width = side;
    // The loop doubles the height before its first try, so that try is square. Each later one is
    // twice as tall, up to 8192, after which the font is given up.
    int height = side / 2;
    for (bool done = false; !done;) {
        height *= 2;
        if (height > 8192) return false;
        coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        stbtt_pack_context pack;
        // The padding of 1 keeps a pixel between glyphs, so that filtering does not pick up a
        // neighbour.
        if (stbtt_PackBegin(&pack, coverage.data(), width, height, 0, 1, nullptr) == 0) return false;
        std::vector<stbtt_pack_range> ranges;
        std::size_t at = 0;
        for (const CodeRange& r : kRanges) {
            stbtt_pack_range range{};
            range.font_size = pixelSize_;
            range.first_unicode_codepoint_in_range = static_cast<int>(r.first);
            range.num_chars = static_cast<int>(r.last - r.first + 1);
            // The ranges fill packed one after another in the order of kRanges, and the glyph loop
            // below relies on that order.
            range.chardata_for_range = packed.data() + at;
            at += static_cast<std::size_t>(range.num_chars);
            ranges.push_back(range);
        }
        // A zero result means some glyph did not fit; the next round then starts over with a
        // cleared, taller image.
        done = stbtt_PackFontRanges(&pack, face->ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
        stbtt_PackEnd(&pack);
    }

    auto atlas = std::make_shared<OverlayImage>();
    atlas->width = width;
    atlas->height = height;
    atlas->rgba.resize(coverage.size() * 4);
    // The colour is white throughout and the shape lies in alpha, so multiplying by a tint gives
    // exactly that tint.
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        atlas->rgba[i * 4 + 0] = 255;
        atlas->rgba[i * 4 + 1] = 255;
        atlas->rgba[i * 4 + 2] = 255;
        atlas->rgba[i * 4 + 3] = coverage[i];
    }

    const float invW = 1.0f / static_cast<float>(width);
    const float invH = 1.0f / static_cast<float>(height);
    std::size_t at = 0;
    for (const CodeRange& r : kRanges) {
        // The index at moves on for skipped characters too, or each later glyph would get the
        // wrong rectangle.
        for (char32_t cp = r.first; cp <= r.last; ++cp, ++at) {
            const stbtt_packedchar& pc = packed[at];
            // Glyph 0 is the font's missing-glyph sign. Leaving the character out makes HasGlyph
            // answer false and GlyphFor use the fallback.
            if (stbtt_FindGlyphIndex(&face->info, static_cast<int>(cp)) == 0) continue;
            Glyph g;
            g.offsetTopLeft = {pc.xoff, pc.yoff};
            g.offsetBottomRight = {pc.xoff2, pc.yoff2};
            g.uvTopLeft = {static_cast<float>(pc.x0) * invW, static_cast<float>(pc.y0) * invH};
            g.uvBottomRight = {static_cast<float>(pc.x1) * invW, static_cast<float>(pc.y1) * invH};
            g.advance = pc.xadvance;
            g.visible = pc.x1 > pc.x0 && pc.y1 > pc.y0;
            glyphs_[cp] = g;
        }
    }
    // A question mark stands in for characters that have no glyph.
    auto question = glyphs_.find(U'?');
    if (question != glyphs_.end()) fallbackGlyph_ = question->second;
    face_ = std::move(face);
    atlas_ = std::move(atlas);
    return true;
}

// With no glyphs every lookup ends at fallbackGlyph_, and with no face the kerning is zero. The
// metrics are plain shares of the pixel size: at 20 the ascent is 16, the descent 4 and the line
// height 23.
void Font::MakeFallback() {
    fallback_ = true;
    glyphs_.clear();
    face_.reset();
    ascent_ = pixelSize_ * 0.8f;
    descent_ = pixelSize_ * 0.2f;
    lineHeight_ = pixelSize_ * 1.15f;
    // One hollow box, stretched for every code point.
    constexpr int kSide = 16;
    auto atlas = std::make_shared<OverlayImage>();
    atlas->width = kSide;
    atlas->height = kSide;
    atlas->rgba.assign(kSide * kSide * 4, 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool edge = x < 2 || y < 2 || x >= kSide - 2 || y >= kSide - 2;
            unsigned char* px = &atlas->rgba[static_cast<std::size_t>((y * kSide + x) * 4)];
            px[0] = px[1] = px[2] = 255;
            px[3] = edge ? 255 : 0;
        }
    }
    atlas_ = std::move(atlas);
    // Offsets start at the pen on the baseline, and negative y is up. At 20 pixels the box runs
    // from x = 1 to 11 and from 14.4 above the baseline down to it, within an advance of 12.
    fallbackGlyph_.offsetTopLeft = {pixelSize_ * 0.05f, -ascent_ * 0.9f};
    fallbackGlyph_.offsetBottomRight = {pixelSize_ * 0.55f, 0.0f};
    fallbackGlyph_.uvTopLeft = {0, 0};
    fallbackGlyph_.uvBottomRight = {1, 1};
    fallbackGlyph_.advance = pixelSize_ * 0.6f;
    fallbackGlyph_.visible = true;
}

bool Font::HasGlyph(char32_t codePoint) const { return !fallback_ && glyphs_.count(codePoint) != 0; }

const Font::Glyph& Font::GlyphFor(char32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it != glyphs_.end() ? it->second : fallbackGlyph_;
}

float Font::Advance(char32_t codePoint) const { return GlyphFor(codePoint).advance; }

// Returns pixels to add between two characters. A left of 0 marks the start of a line, where there
// is nothing to kern against.
float Font::Kerning(char32_t left, char32_t right) const {
    if (face_ == nullptr || left == 0) return 0.0f;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           face_->scale;
}

// Adds up kerning and advances just as LayoutQuads moves its pen, so alignment matches what is
// drawn. It knows nothing of line breaks; callers pass one line at a time.
float Font::LineWidth(std::string_view utf8) const {
    float width = 0.0f;
    char32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = DecodeUtf8(utf8, i);
        width += Kerning(previous, cp) + Advance(cp);
        previous = cp;
    }
    return width;
}

float Font::MeasureWidth(std::string_view utf8) const {
    float widest = 0.0f;
    std::size_t start = 0;
    while (start <= utf8.size()) {
        // A search without a match gives npos, which min turns into the end of the text. For "a\n"
        // the second round starts at 2, the text's size, and measures an empty last line; then
        // start is 3 and the loop ends.
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        widest = std::max(widest, LineWidth(utf8.substr(start, end - start)));
        start = end + 1;
    }
    return widest;
}

// Fills lines greedily with byte ranges into text. Spaces at the start and at breaks are dropped,
// those between words on a line are kept. With characters 10 wide and a limit of 50, "aa bb cc"
// gives [0, 5) and [6, 8).
void Font::WrapParagraph(std::string_view text, std::size_t begin, std::size_t end, float maxWidth,
                         std::vector<LineRange>& lines) const {
    const auto isSpace = [&](std::size_t i) { return text[i] == ' ' || text[i] == '\t'; };
    const auto width = [&](std::size_t from, std::size_t to) { return LineWidth(text.substr(from, to - from)); };
    std::size_t lineBegin = begin;
    std::size_t lineEnd = begin;  // end of the last word on the line; == lineBegin while empty
    bool lineEmpty = true;
    std::size_t i = begin;
    while (i < end && isSpace(i)) ++i;
    if (i > begin) lineBegin = lineEnd = i;
    while (i < end) {
        std::size_t wordEnd = i;
        while (wordEnd < end && !isSpace(wordEnd)) ++wordEnd;
        // The first word is taken whatever its width; the loop further down cuts it if needed.
        if (lineEmpty || width(lineBegin, wordEnd) <= maxWidth) {
            if (lineEmpty) lineBegin = i;
            lineEnd = wordEnd;
            lineEmpty = false;
        } else {
            lines.push_back({lineBegin, lineEnd});
            // The new line already holds this word, so lineEmpty stays false.
            lineBegin = lineEnd = i;
            lineEnd = wordEnd;
        }
        // A word wider than the line breaks between code points, at least one per line.
        while (width(lineBegin, lineEnd) > maxWidth) {
            std::size_t cut = lineBegin;
            // The first code point is taken without measuring, so every cut moves forward even
            // when the limit is narrower than one character.
            DecodeUtf8(text, cut);
            for (std::size_t next = cut; next < lineEnd;) {
                std::size_t after = next;
                DecodeUtf8(text, after);
                if (width(lineBegin, after) > maxWidth) break;
                cut = next = after;
            }
            // What remains is a single code point that is too wide. It stays as it is, since
            // cutting further would never end.
            if (cut >= lineEnd) break;
            lines.push_back({lineBegin, cut});
            // The rest of the word stays open, and later words may join it: seven characters of 10
            // at a limit of 50 leave a line of two.
            lineBegin = cut;
        }
        i = wordEnd;
        while (i < end && isSpace(i)) ++i;
    }
    // Runs for blank paragraphs too, so each one yields a line, if an empty one.
    lines.push_back({lineBegin, lineEmpty ? lineBegin : lineEnd});
}

// Replaces the contents of lines with ranges into utf8. A width of zero or less turns wrapping
// off, and even empty text gives one line.
void Font::SplitLines(std::string_view utf8, float maxWidth, std::vector<LineRange>& lines) const {
    lines.clear();
    std::size_t start = 0;
    while (start <= utf8.size()) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        if (maxWidth > 0.0f) {
            WrapParagraph(utf8, start, end, maxWidth, lines);
        } else {
            lines.push_back({start, end});
        }
        start = end + 1;
    }
}

std::vector<std::string> Font::WrapLines(std::string_view utf8, float maxWidth) const {
    std::vector<LineRange> ranges;
    SplitLines(utf8, maxWidth, ranges);
    std::vector<std::string> lines;
    lines.reserve(ranges.size());
    for (const LineRange& r : ranges) lines.emplace_back(utf8.substr(r.begin, r.end - r.begin));
    return lines;
}

Vec2 Font::MeasureText(std::string_view utf8, float maxWidth, float lineSpacing) const {
    SplitLines(utf8, maxWidth, lineScratch_);
    float width = 0.0f;
    for (const LineRange& r : lineScratch_) width = std::max(width, LineWidth(utf8.substr(r.begin, r.end - r.begin)));
    const float lineStep = lineHeight_ * lineSpacing;
    // Line spacing counts only between lines. Three lines with a step of 23, an ascent of 16 and a
    // descent of 4 are 2 * 23 + 20 = 66 high.
    const float height = lineScratch_.empty()
                             ? 0.0f
                             : static_cast<float>(lineScratch_.size() - 1) * lineStep + ascent_ + descent_;
    return {width, height};
}

// Appends to out without clearing it, so several texts can share one list. Text larger than the
// box is not clipped.
void Font::LayoutQuads(std::string_view utf8, Vec2 origin, Vec2 boxSize, const TextLayoutOptions& options,
                       std::vector<GlyphQuad>& out) const {
    SplitLines(utf8, options.wrap ? boxSize.x : 0.0f, lineScratch_);
    const float lineStep = lineHeight_ * options.lineSpacing;
    const float blockHeight =
        lineScratch_.empty() ? 0.0f : static_cast<float>(lineScratch_.size() - 1) * lineStep + ascent_ + descent_;
    float top = origin.y;
    // In a box 100 high, a block of 60 moves down by 20 for Middle and 40 for Bottom. A block
    // taller than the box gives a negative shift and sticks out at the top.
    if (options.verticalAlign == TextVerticalAlign::Middle) top += (boxSize.y - blockHeight) * 0.5f;
    if (options.verticalAlign == TextVerticalAlign::Bottom) top += boxSize.y - blockHeight;

    float baseline = top + ascent_;
    for (const LineRange& range : lineScratch_) {
        const std::string_view line = utf8.substr(range.begin, range.end - range.begin);
        const float width = LineWidth(line);
        float pen = origin.x;
        if (options.align == TextAlign::Center) pen += (boxSize.x - width) * 0.5f;
        if (options.align == TextAlign::Right) pen += boxSize.x - width;
        // Only the start of the line is rounded to a whole pixel; after that the pen keeps its
        // fractions, so spacing errors do not add up.
        pen = std::round(pen);
        char32_t previous = 0;
        for (std::size_t i = 0; i < line.size();) {
            const char32_t cp = DecodeUtf8(line, i);
            pen += Kerning(previous, cp);
            const Glyph& g = GlyphFor(cp);
            // A tab is in none of the ranges and would be drawn as the fallback glyph; the space
            // test stops that, though the pen still moves on by its advance.
            if (g.visible && !IsSpace(cp)) {
                // The rounded value is used for drawing only. From a baseline of 16 with a step of
                // 18.4, lines are drawn at 16, 34 and 53, while the exact sum goes on.
                const float by = std::round(baseline);
                out.push_back(GlyphQuad{{pen + g.offsetTopLeft.x, by + g.offsetTopLeft.y},
                                        {pen + g.offsetBottomRight.x, by + g.offsetBottomRight.y},
                                        g.uvTopLeft,
                                        g.uvBottomRight});
            }
            pen += g.advance;
            previous = cp;
        }
        baseline += lineStep;
    }
}

}  // namespace engine::render
