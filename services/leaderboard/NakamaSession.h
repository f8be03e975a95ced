#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace services::leaderboard {

// A bearer session. The user and the expiry come from the token's middle part (JSON with
// "uid", "usn" and "exp" in Unix seconds). The token is a secret: never logged.
struct NakamaSession {
    std::string Token;
    std::string UserId;
    std::string Username;
    std::int64_t ExpireTime = 0;

    bool HasExpired(std::int64_t nowUnixSeconds) const { return nowUnixSeconds >= ExpireTime; }
    // None when the token is not three dot-separated base64url parts with that payload.
    static std::optional<NakamaSession> FromToken(std::string token);
};

}  // namespace services::leaderboard
