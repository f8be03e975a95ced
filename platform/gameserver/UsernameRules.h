#pragma once

#include <cstddef>
#include <string_view>

namespace platform::gameserver {

// What a player name must be, on the client and on the server alike: well-formed UTF-8, no
// control characters, 1 to kMaxUtf16Units UTF-16 units (the profile panel's limit).
struct UsernameRules {
    static constexpr std::size_t kMaxUtf16Units = 20;

    static bool IsAcceptable(std::string_view name);
    // UTF-16 units of well-formed UTF-8 text; -1 when it is not well formed.
    static long Utf16Length(std::string_view text);
};

}  // namespace platform::gameserver
