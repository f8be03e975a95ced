#pragma once

#include <string>

namespace services::leaderboard {

struct NakamaUser {
    std::string Id;
    std::string Username;
    std::string DisplayName;
};

// The player's account as the server keeps it.
struct NakamaAccount {
    NakamaUser User;
};

}  // namespace services::leaderboard
