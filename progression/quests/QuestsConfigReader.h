#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/CarSelectionConfig.h"
#include "core/config/CurrencyConfigList.h"
#include "core/config/ScenesConfig.h"
#include "progression/quests/QuestsConfig.h"

namespace progression::quests {

// Reads config/quests.json:
//   {"QuestSaveInterval": 1, "DailyQuestHideDelay": 3, "DailyQuestTweenDuration": 0.5,
//    "DailyQuests": [quest...], "GlobalQuests": [quest...]}
// with each quest
//   {"ID": "daily_wins", "QuestType": "Soft", "Kind": "GameModeWin",
//    "Description": {"ru": ..., "en": "Win {0} matches", ...}, "IncludeDescriptionGameModes": false,
//    "AllowedGameModes": ["sumo"], "ExcludedGameModes": ["menu"], "RequiredSpeedKmh": 60,
//    "Stages": [{"RequiredProgress": 3, "Reward": {"Currency": "SoftCurrency", "Amount": 500}}]}
// "Kind" is a quest kind name ("Placeholder" never counts). A quest without stages keeps its
// place (its index is its save identity) as a placeholder, and is reported.
struct QuestsConfigReader {
    struct Result {
        std::shared_ptr<QuestsConfig> config;
        std::vector<std::string> problems;
    };
    static Result Read(const nlohmann::json& json, const core::config::CurrencyConfigList& currencies,
                       const core::config::CarSelectionConfig* cars, const core::config::ScenesConfig* scenes);
    // Never throws; a missing or broken file gives no quests and a problem.
    static Result ReadFile(const std::filesystem::path& path, const core::config::CurrencyConfigList& currencies,
                           const core::config::CarSelectionConfig* cars, const core::config::ScenesConfig* scenes);
};

}  // namespace progression::quests
