#pragma once

#include <memory>
#include <vector>

#include "core/progressionservices/BaseQuestConfig.h"

namespace core::progressionservices {

// The quests; a quest's position in its list is its save index.
struct QuestsConfig {
    // Seconds of real time between deferred flushes of quest progress.
    float QuestSaveInterval = 1.0f;
    std::vector<std::shared_ptr<BaseQuestConfig>> DailyQuests;
    std::vector<std::shared_ptr<BaseQuestConfig>> GlobalQuests;
};

}  // namespace core::progressionservices
