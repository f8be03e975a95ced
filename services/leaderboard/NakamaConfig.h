#pragma once

#include <string>

namespace services::leaderboard {

// Where the game server is. Nothing of it is compiled in: an empty host means the embedded
// local server. The server key is a secret of the deployment and is never logged.
struct NakamaConfig {
    std::string Scheme = "https";
    std::string Host;
    int Port = 443;
    std::string ServerKey;

    bool HasHost() const { return !Host.empty(); }
    // "" when usable, else what is wrong (scheme http or https, port 1..65535, a host of
    // letters, digits, '.', '-' and ':' only, a server key when a host is set).
    std::string Validate() const;
    std::string BaseUrl() const;
};

}  // namespace services::leaderboard
