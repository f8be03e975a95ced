/*
 * Converts between raw bytes and base64 text. One encoder serves both output forms, the url flag
 * choosing the last two symbols and whether padding is written, while the decoder accepts either
 * alphabet. Both directions gather bits in an unsigned integer and cut them into 6-bit or 8-bit
 * pieces.
 */
#include "platform/Base64.h"

#include <cstdint>

namespace platform {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Encode(std::string_view bytes, bool url) {
    std::string out;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters, the padded
    // length.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t chunk = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (left > 1) chunk |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
        if (left > 2) chunk |= static_cast<std::uint8_t>(bytes[i + 2]);
        // One leftover byte needs 2 characters and two need 3; the missing bytes count as zero
        // bits.
        const std::size_t chars = left >= 3 ? 4 : left + 1;
        for (std::size_t k = 0; k < 4; ++k) {
            if (k < chars) {
                char c = kAlphabet[(chunk >> (18 - 6 * k)) & 0x3F];
                if (url && c == '+') c = '-';
                if (url && c == '/') c = '_';
                out.push_back(c);
            } else if (!url) {
                out.push_back('=');
            }
        }
    }
    return out;
}

int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) { return Encode(bytes, false); }
std::string Base64UrlEncode(std::string_view bytes) { return Encode(bytes, true); }

std::optional<std::string> Base64Decode(std::string_view text) {
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    // A single character left over carries only 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const int value = Value(c);
        if (value < 0) return std::nullopt;
        // Old bits may shift out at the top; only the lowest `bits` are still unread.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

}  // namespace platform
