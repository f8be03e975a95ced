#pragma once

#include <string>

namespace services::leaderboard {

// One row of a leaderboard list, as the server sent it (texts, as rendered by the profile
// and game-over panels).
struct LeaderboardRecord {
    std::string OwnerId;
    std::string Username;
    std::string Score;
    std::string Rank;
    std::string ExpiryTime;
};

enum class ScoreOperator { Set, Increment, Decrement };

}  // namespace services::leaderboard
