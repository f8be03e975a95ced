#pragma once

#include <functional>
#include <string_view>

namespace core::sdk {

// Inert: nothing is unlocked or uploaded.
class Achievements {
public:
    void HappyTime() {}
    void Unlock(std::string_view /*achievementId*/) {}
    void SetScore(std::string_view /*boardId*/, int /*score*/) {}
    // The callback is never called.
    template <typename Callback>
    void GetLeaderboard(std::string_view /*boardId*/, Callback&& /*callback*/) {}
    void GetScore(std::string_view /*boardId*/, const std::function<void(int)>& callback) {
        if (callback) callback(0);
    }
};

}  // namespace core::sdk
