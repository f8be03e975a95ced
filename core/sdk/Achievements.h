#pragma once

#include <functional>
#include <string_view>

#include "core/sdk/Leaderboard.h"

namespace core::sdk {

// Inert: nothing is unlocked or uploaded.
class Achievements {
public:
    void HappyTime() {}
    void Unlock(std::string_view /*achievementId*/) {}
    void SetScore(std::string_view /*boardId*/, int /*score*/) {}
    // The callback is never called.
    void GetLeaderboard(std::string_view /*boardId*/, const std::function<void(const Leaderboard&)>& /*callback*/) {}
    void GetScore(std::string_view /*boardId*/, const std::function<void(int)>& callback) {
        if (callback) callback(0);
    }
};

}  // namespace core::sdk
