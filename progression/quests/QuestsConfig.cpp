/*
 * Answers lookups over the quest lists by a linear scan that stops at the first match.
 */
#include "progression/quests/QuestsConfig.h"

namespace progression::quests {

bool QuestsConfig::GlobalQuestsRewardsAvailable() const {
    for (const auto& quest : GlobalQuests) {
        const QuestStageConfig* stage = quest ? quest->CurrentStage() : nullptr;
        if (stage && !quest->IsCompleted && stage->IsCompleted) return true;
    }
    return false;
}

int QuestsConfig::DailyIndexOf(const QuestConfig* quest) const {
    // Compares addresses, not IDs: a copy of a listed quest is not found.
    for (std::size_t i = 0; i < DailyQuests.size(); ++i) {
        if (DailyQuests[i].get() == quest) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace progression::quests
