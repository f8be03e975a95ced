#pragma once

#include <string>
#include <vector>

#include "core/sdk/PlayerScore.h"

namespace core::sdk {

// A platform leaderboard; equal when the rows are equal in order.
struct Leaderboard {
    std::vector<PlayerScore> players;

    bool operator==(const Leaderboard&) const = default;
    // "Leaderboard { players = [PlayerScore { ... }, PlayerScore { ... }] }"
    std::string ToString() const {
        std::string text = "Leaderboard { players = [";
        for (std::size_t i = 0; i < players.size(); ++i) {
            if (i > 0) text += ", ";
            text += players[i].ToString();
        }
        return text + "] }";
    }
};

}  // namespace core::sdk
