#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Standard base64 (with padding) and its URL-safe form (no padding), as HTTP basic auth and
// session tokens use them.
std::string Base64Encode(std::string_view bytes);
std::string Base64UrlEncode(std::string_view bytes);
// Accepts either alphabet, with or without padding; none on any other character.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace platform
