/*
 * Checks the game-server settings and joins them into a base URL.
 */
#include "services/leaderboard/NakamaConfig.h"

#include <algorithm>
#include <cctype>

namespace services::leaderboard {

std::string NakamaConfig::Validate() const {
    if (Scheme != "https" && Scheme != "http") return "Scheme must be \"https\" or \"http\"";
    if (Port < 1 || Port > 65535) return "Port must be in 1..65535";
    // Scheme and port are checked even without a host, but the server key is not asked for then.
    if (Host.empty()) return {};
    const bool plainHost = Host.size() <= 253 && std::all_of(Host.begin(), Host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':';
    });
    if (!plainHost) return "Host must be a plain host name or address";
    if (ServerKey.empty()) return "ServerKey is required with a Host";
    return {};
}

std::string NakamaConfig::BaseUrl() const {
    const bool ipv6 = Host.find(':') != std::string::npos;
    return Scheme + "://" + (ipv6 ? "[" + Host + "]" : Host) + ":" + std::to_string(Port);
}

}  // namespace services::leaderboard
