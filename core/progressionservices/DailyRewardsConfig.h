#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace core::progressionservices {

// One day of the daily rewards.
struct DailyRewardConfig {
    // The day it belongs to, 1 and up.
    int DayNumber = 1;
    // Unique; part of the key "ClaimedDailyReward_<ID>".
    std::string ID;
    // Run time only: the start-up repair marked it claimed and the daily-reward feature
    // grants it once loaded.
    bool AddRewardsAfterLoading = false;
};

// The daily-reward list (assets/config/daily_rewards.json), shared by the start-up repair
// and the global scope.
struct DailyRewardsConfig {
    std::vector<DailyRewardConfig> DailyRewards;
    // Wait between two claims, milliseconds.
    double CooldownMilliseconds = 86'400'000.0;

    // Each problem, naming the field and its range; empty when the data fit.
    std::vector<std::string> Validate() const;
    // A missing or damaged file is logged and gives an empty list.
    static std::shared_ptr<DailyRewardsConfig> LoadFile(const std::filesystem::path& path);
};

}  // namespace core::progressionservices
