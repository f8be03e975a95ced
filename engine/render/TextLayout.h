#pragma once

#include <cstddef>
#include <string_view>

#include "engine/math/Vec2.h"

namespace engine::render {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextLayoutOptions {
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    // Wrap at spaces to the box width (words longer than the width break between letters).
    bool wrap = false;
    // Multiplies the font's line height.
    float lineSpacing = 1.0f;
};

// One glyph's rectangle in pixels (y down) and its place in the font atlas (0..1).
struct GlyphQuad {
    Vec2 topLeft;
    Vec2 bottomRight;
    Vec2 uvTopLeft;
    Vec2 uvBottomRight;
};

// Decodes the code point starting at text[index] and moves index past it. Malformed bytes
// give U+FFFD and advance by one byte, so a loop always ends.
inline char32_t DecodeUtf8(std::string_view text, std::size_t& index) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++index;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++index;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const std::size_t at = index + static_cast<std::size_t>(k);
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) {
            ++index;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(at) & 0x3F);
    }
    index += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace engine::render
