/*
 * Checks player names by walking their UTF-8 one code point at a time. The length check runs first
 * and also proves the text well formed, which the later search for control characters relies on.
 */
#include "platform/gameserver/UsernameRules.h"

#include <cstdint>

namespace platform::gameserver {

namespace {

// Decodes one code point at text[i]; 0 bytes when malformed (overlong, surrogate, beyond
// U+10FFFF, truncated).
std::size_t Decode(std::string_view text, std::size_t i, std::uint32_t& codePoint) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = 0;
    // The smallest value that needs this many bytes. C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    std::uint32_t min = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1Fu;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0Fu;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07u;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: C3 A9 starts with 3, and 3 << 6 | 0x29 gives 0xE9.
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3Fu);
    }
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

bool IsControl(std::uint32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) || codePoint == 0x2028 ||
           codePoint == 0x2029;
}

}  // namespace

long UsernameRules::Utf16Length(std::string_view text) {
    long units = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t codePoint = 0;
        const std::size_t length = Decode(text, i, codePoint);
        if (length == 0) return -1;
        // Code points from U+10000 up take a surrogate pair in UTF-16, so one such emoji uses 2 of
        // the 20 units.
        units += codePoint >= 0x10000 ? 2 : 1;
        i += length;
    }
    return units;
}

bool UsernameRules::IsAcceptable(std::string_view name) {
    const long units = Utf16Length(name);
    // Refuses both the empty name (0) and malformed text (-1).
    if (units < 1 || units > static_cast<long>(kMaxUtf16Units)) return false;
    for (std::size_t i = 0; i < name.size();) {
        std::uint32_t codePoint = 0;
        // Decode cannot return 0 here, since Utf16Length has accepted the whole text; a 0 would
        // keep this loop from advancing.
        i += Decode(name, i, codePoint);
        if (IsControl(codePoint)) return false;
    }
    return true;
}

}  // namespace platform::gameserver
