/*
 * Walks UTF-8 text one code point at a time. SequenceLength does the decoding and the other
 * functions step by its result, treating 0 as a single malformed byte so that they still advance.
 * Counting and truncating keep such bytes as one unit each, while sanitizing drops them.
 */
#include "engine/ui/Utf8.h"

namespace engine::ui::utf8 {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// The lead byte gives the length and the first bits, and each continuation adds six more: E2 82 AC
// builds 2, then 130, then 0x20AC, and returns 3.
std::size_t SequenceLength(std::string_view text, std::size_t index) {
    if (index >= text.size()) return 0;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(index);
    std::size_t length = 0;
    char32_t cp = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end of a cut-off sequence.
    if (index + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if (!IsContinuation(at(index + k))) return 0;
        cp = (cp << 6) | (at(index + k) & 0x3F);
    }
    // Smallest value allowed for each length. C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const std::size_t length = SequenceLength(text, i);
        i += length == 0 ? 1 : length;
    }
    return count;
}

std::string SanitizeSingleLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        // Only single bytes can be the control characters dropped here, so "a\nb" becomes "ab".
        if (length > 1 || (lead >= 0x20 && lead != 0x7F)) out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

std::string TruncateCodePoints(std::string_view text, std::size_t maxCodePoints) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < text.size() && count < maxCodePoints; ++count) {
        const std::size_t length = SequenceLength(text, i);
        i += length == 0 ? 1 : length;
    }
    return std::string(text.substr(0, i));
}

bool PopBack(std::string& text) {
    if (text.empty()) return false;
    std::size_t start = text.size() - 1;
    while (start > 0 && IsContinuation(static_cast<unsigned char>(text[start])) && text.size() - start < 4) --start;
    // If the bytes found do not form one whole code point, only the last byte goes: a stray 0x80
    // after "a" leaves "a".
    if (SequenceLength(text, start) != text.size() - start) start = text.size() - 1;
    text.erase(start);
    return true;
}

}  // namespace engine::ui::utf8
