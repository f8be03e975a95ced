#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/OverlayImage.h"
#include "engine/render/TextLayout.h"

namespace engine::render {

// A TrueType font rasterised at one pixel size into an RGBA atlas (white, coverage in
// alpha) holding Basic Latin, Latin-1, Latin Extended-A, Cyrillic and common punctuation.
// Code points outside the atlas draw as '?'. A font file that cannot be read is logged
// with its path and replaced by hollow boxes of the same size, so missing text is visible.
class Font {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Never null. pixelSize is the height from the lowest descender to the highest ascender.
    static std::shared_ptr<Font> Load(const std::string& ttfPath, float pixelSize);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path_; }
    bool IsFallback() const { return fallback_; }
    float PixelSize() const { return pixelSize_; }
    // Pixels above the baseline; Descent is the (positive) depth below it.
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineHeight() const { return lineHeight_; }

    bool HasGlyph(char32_t codePoint) const;
    float Advance(char32_t codePoint) const;
    // Width of the widest line ('\n' separates lines), kerning included.
    float MeasureWidth(std::string_view utf8) const;
    // Lines after splitting at '\n' and wrapping at spaces to maxWidth (<= 0: no wrapping).
    std::vector<std::string> WrapLines(std::string_view utf8, float maxWidth) const;
    // Width and height of the laid-out block.
    Vec2 MeasureText(std::string_view utf8, float maxWidth = 0.0f, float lineSpacing = 1.0f) const;
    // Appends one quad per visible glyph of the text laid out in the box at origin (top-left)
    // of size boxSize; with wrapping, lines wrap to boxSize.x.
    void LayoutQuads(std::string_view utf8, Vec2 origin, Vec2 boxSize, const TextLayoutOptions& options,
                     std::vector<GlyphQuad>& out) const;

    // The atlas to register in an OverlayImageStore.
    const std::shared_ptr<const OverlayImage>& Atlas() const { return atlas_; }

private:
    struct Glyph {
        Vec2 offsetTopLeft;      // from the pen position on the baseline
        Vec2 offsetBottomRight;
        Vec2 uvTopLeft;
        Vec2 uvBottomRight;
        float advance = 0.0f;
        bool visible = false;
    };
    struct Face;

    Font() = default;
    bool Rasterise(const std::vector<unsigned char>& ttf);
    void MakeFallback();
    const Glyph& GlyphFor(char32_t codePoint) const;
    float Kerning(char32_t left, char32_t right) const;
    float LineWidth(std::string_view utf8) const;
    struct LineRange {
        std::size_t begin;
        std::size_t end;
    };
    void WrapParagraph(std::string_view text, std::size_t begin, std::size_t end, float maxWidth,
                       std::vector<LineRange>& lines) const;
    // Byte ranges of the lines, without the spaces at which they wrapped.
    void SplitLines(std::string_view utf8, float maxWidth, std::vector<LineRange>& lines) const;

    std::string path_;
    bool fallback_ = false;
    float pixelSize_ = 0.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineHeight_ = 0.0f;
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph fallbackGlyph_;
    std::unique_ptr<Face> face_;
    std::shared_ptr<const OverlayImage> atlas_;
    // Reused by measuring and layout so per-frame text allocates nothing once warm; a font
    // is used from the main thread only.
    mutable std::vector<LineRange> lineScratch_;
};

}  // namespace engine::render
