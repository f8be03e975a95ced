#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui::utf8 {

// Length in bytes of the well-formed code point at text[index], 0 when malformed
// (bad lead byte, missing continuation, overlong form, surrogate or beyond U+10FFFF).
std::size_t SequenceLength(std::string_view text, std::size_t index);

// Number of code points; malformed bytes count one each.
std::size_t CodePointCount(std::string_view text);

// Drops malformed bytes and control characters (below U+0020 and U+007F), so typed or
// pasted text can never carry broken sequences into a label or a save.
std::string SanitizeSingleLine(std::string_view text);

// Keeps at most maxCodePoints whole code points.
std::string TruncateCodePoints(std::string_view text, std::size_t maxCodePoints);

// Removes the last code point; false when the text was empty.
bool PopBack(std::string& text);

}  // namespace engine::ui::utf8
