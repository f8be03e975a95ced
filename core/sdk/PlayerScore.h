#pragma once

#include <string>

namespace core::sdk {

// One row of a platform leaderboard.
struct PlayerScore {
    std::string displayName;
    int position = 0;
    int score = 0;
    std::string profilePictureUrl;

    bool operator==(const PlayerScore&) const = default;
    // "PlayerScore { displayName = Ann, position = 2, score = 10, profilePictureUrl = u }"
    std::string ToString() const {
        return "PlayerScore { displayName = " + displayName + ", position = " + std::to_string(position) +
               ", score = " + std::to_string(score) + ", profilePictureUrl = " + profilePictureUrl + " }";
    }
};

}  // namespace core::sdk
