/*
 * Holds the id of the leaderboard that NakamaService reads and writes.
 */
#pragma once

namespace services::leaderboard {

struct NakamaConstants {
    static constexpr const char* LEADERBOARD_ID = "global_leaderboard";
};

}  // namespace services::leaderboard
