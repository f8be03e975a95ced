/*
 * Builds a session from a token by cutting it at its two dots, decoding the middle part and
 * copying the claims out of it.
 */
#include "services/leaderboard/NakamaSession.h"

#include <nlohmann/json.hpp>

#include "platform/Base64.h"

namespace services::leaderboard {

std::optional<NakamaSession> NakamaSession::FromToken(std::string token) {
    const std::size_t first = token.find('.');
    // For "ab.cd.ef" first is 2 and second is 5, so the payload starts at 3 and has 5 - 2 - 1 = 2
    // characters: "cd".
    const std::size_t second = first == std::string::npos ? first : token.find('.', first + 1);
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos) return std::nullopt;
    const std::optional<std::string> payload = platform::Base64Decode(std::string_view(token).substr(first + 1, second - first - 1));
    if (!payload) return std::nullopt;
    // Without exceptions, broken JSON gives a discarded value, which the object test refuses too.
    const nlohmann::json claims = nlohmann::json::parse(*payload, nullptr, false);
    if (!claims.is_object()) return std::nullopt;
    const auto uid = claims.find("uid");
    const auto exp = claims.find("exp");
    if (uid == claims.end() || !uid->is_string() || uid->get_ref<const std::string&>().empty()) return std::nullopt;
    // 1700000000 passes; 1.7e9 is a float and is refused.
    if (exp == claims.end() || !exp->is_number_integer()) return std::nullopt;
    NakamaSession session;
    session.UserId = uid->get<std::string>();
    session.ExpireTime = exp->get<std::int64_t>();
    if (const auto usn = claims.find("usn"); usn != claims.end() && usn->is_string()) session.Username = usn->get<std::string>();
    session.Token = std::move(token);
    return session;
}

}  // namespace services::leaderboard
