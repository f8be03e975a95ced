/*
 * Reads the daily rewards from a JSON file and checks them. LoadFile starts from a default
 * configuration, fills it from the file and logs what Validate finds. Problems are only reported:
 * invalid entries stay in the list, and an unreadable file still gives a configuration, with the
 * default cooldown.
 */
#include "core/progressionservices/DailyRewardsConfig.h"

#include <cmath>
#include <set>

#include <spdlog/spdlog.h>

#include "engine/json/JsonRead.h"

namespace core::progressionservices {

std::vector<std::string> DailyRewardsConfig::Validate() const {
    std::vector<std::string> problems;
    // The finite test is needed besides the comparison: NaN <= 0 is false and infinity is above 0,
    // so both would pass without it.
    if (!std::isfinite(CooldownMilliseconds) || CooldownMilliseconds <= 0.0) {
        problems.push_back("DailyRewards.CooldownMilliseconds must be above 0");
    }
    std::set<std::string> ids;
    for (std::size_t i = 0; i < DailyRewards.size(); ++i) {
        const DailyRewardConfig& reward = DailyRewards[i];
        const std::string where = "DailyRewards[" + std::to_string(i) + "]";
        if (reward.DayNumber < 1) problems.push_back(where + ".DayNumber must be 1 or more");
        if (reward.ID.empty()) problems.push_back(where + ".ID must not be empty");
        // insert reports false for an ID already in the set, so the repeat is named, not the first
        // use: "a", "b", "a" flags DailyRewards[2].
        if (!ids.insert(reward.ID).second) problems.push_back(where + ".ID \"" + reward.ID + "\" is used twice");
    }
    return problems;
}

std::shared_ptr<DailyRewardsConfig> DailyRewardsConfig::LoadFile(const std::filesystem::path& path) {
    auto config = std::make_shared<DailyRewardsConfig>();
    const engine::json::ParseResult parsed = engine::json::ReadFile(path);
    if (!parsed.Ok()) {
        spdlog::error("daily rewards: {}; the list is empty", parsed.error);
        return config;
    }
    config->CooldownMilliseconds = engine::json::ReadDouble(parsed.value, "CooldownMilliseconds", config->CooldownMilliseconds);
    // A missing member or one that is not an array leaves the list empty, and Validate does not
    // report that.
    if (const engine::json::Json* rewards = engine::json::FindMember(parsed.value, "DailyRewards");
        rewards && rewards->is_array()) {
        for (const auto& entry : *rewards) {
            config->DailyRewards.push_back(
                {engine::json::ReadInt(entry, "DayNumber", 1), engine::json::ReadString(entry, "ID"), false});
        }
    }
    for (const std::string& problem : config->Validate()) spdlog::error("daily rewards: {}", problem);
    return config;
}

}  // namespace core::progressionservices
