#pragma once

#include <memory>
#include <vector>

#include "engine/events/Event.h"
#include "progression/quests/QuestConfig.h"

namespace progression::quests {

// All quests for the run. A quest's position in its list is its identity in the save store.
class QuestsConfig {
public:
    // The selected daily quest, possibly none.
    engine::Event<QuestConfig*> DailyQuestSelected;

    // Real seconds between two flushes of quest progress.
    float QuestSaveInterval = 1.0f;
    // The HUD panel: seconds the reward stays before the panel slides out, and the slide.
    float DailyQuestHideDelay = 3.0f;
    float DailyQuestTweenDuration = 0.5f;
    std::vector<std::shared_ptr<QuestConfig>> DailyQuests;
    std::vector<std::shared_ptr<QuestConfig>> GlobalQuests;

    QuestConfig* SelectedDailyQuest() const { return selected_; }
    void SelectDailyQuest(QuestConfig* quest) {
        selected_ = quest;
        DailyQuestSelected(quest);
    }
    // Some global quest waits for its completed stage to be claimed.
    bool GlobalQuestsRewardsAvailable() const;
    // -1 when the quest is not a daily quest.
    int DailyIndexOf(const QuestConfig* quest) const;

private:
    QuestConfig* selected_ = nullptr;
};

}  // namespace progression::quests
