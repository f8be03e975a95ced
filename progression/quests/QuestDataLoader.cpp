/*
 * Turns the saved stage index and progress of each quest into the state of its stage objects. Both
 * loaders read by position in the config list, so reordering the list hands a quest another one's
 * progress. Global quests rebuild every stage, while daily quests restore just the current one.
 * The results go through SetProgress and SetCompleted, so listeners connected before the load hear
 * these writes.
 */
#include "progression/quests/QuestDataLoader.h"

#include "core/save/SaveKeys.h"

namespace progression::quests {

using core::save::SaveKeys;

namespace {

// Every stage reached and the quest done: the form of a quest whose saved stage is gone.
void LoadAsFinished(QuestConfig& quest) {
    for (const auto& stage : quest.Stages) {
        stage->SetProgress(stage->RequiredProgress);
        stage->IsCompleted = true;
    }
    // The last valid index, so a quest of three stages ends at 2. With no stages it would be -1.
    quest.StageIndex = static_cast<int>(quest.Stages.size()) - 1;
    quest.SetCompleted(true);
}

}  // namespace

void QuestDataLoader::LoadGlobalQuests(const core::Data& data) const {
    for (std::size_t i = 0; i < config_->GlobalQuests.size(); ++i) {
        QuestConfig& quest = *config_->GlobalQuests[i];
        const int index = static_cast<int>(i);
        const int s = data.GetInt(SaveKeys::GlobalQuestCurrentStage(index), 0);
        const float p = data.GetFloat(SaveKeys::GlobalQuestCurrentStageProgress(index), 0.0f);
        const int count = static_cast<int>(quest.Stages.size());
        if (s >= count) {
            LoadAsFinished(quest);
            continue;
        }
        // A negative saved index falls back to the first stage.
        quest.StageIndex = s < 0 ? 0 : s;
        for (int k = 0; k < count; ++k) {
            QuestStageConfig& stage = *quest.Stages[static_cast<std::size_t>(k)];
            // With saved stage 1 of 3, stage 0 becomes full, stage 2 is emptied and stage 1 takes
            // the saved progress below.
            if (k < quest.StageIndex) {
                stage.SetProgress(stage.RequiredProgress);
                stage.IsCompleted = true;
            } else if (k > quest.StageIndex) {
                stage.SetProgress(0.0f);
                stage.IsCompleted = false;
            }
        }
        QuestStageConfig& current = *quest.CurrentStage();
        current.SetProgress(p);
        current.IsCompleted = p >= current.RequiredProgress;
        quest.SetCompleted(current.IsCompleted && quest.StageIndex >= count - 1);
    }
}

void QuestDataLoader::LoadDailyQuests(const core::Data& data) const {
    const int selected = data.GetInt(SaveKeys::SelectedDailyQuestId, 0);
    // With nothing saved the index is 0, which selects the first daily quest if there is one.
    const bool inList = selected >= 0 && selected < static_cast<int>(config_->DailyQuests.size());
    config_->SelectDailyQuest(inList ? config_->DailyQuests[static_cast<std::size_t>(selected)].get() : nullptr);
    for (std::size_t i = 0; i < config_->DailyQuests.size(); ++i) {
        QuestConfig& quest = *config_->DailyQuests[i];
        const int index = static_cast<int>(i);
        const int s = data.GetInt(SaveKeys::DailyQuestCurrentStage(index), 0);
        const float p = data.GetFloat(SaveKeys::DailyQuestCurrentStageProgress(index), 0.0f);
        // Clears what an earlier load or play left on the objects. Stages before the current one
        // stay at 0 here, unlike in global quests.
        for (const auto& stage : quest.Stages) {
            stage->SetProgress(0.0f);
            stage->IsCompleted = false;
        }
        if (s >= static_cast<int>(quest.Stages.size())) {
            LoadAsFinished(quest);
            continue;
        }
        quest.StageIndex = s < 0 ? 0 : s;
        QuestStageConfig& current = *quest.CurrentStage();
        current.SetProgress(p);
        current.IsCompleted = p >= current.RequiredProgress;
        // One full stage completes a daily quest, whatever stages follow it.
        quest.SetCompleted(current.IsCompleted);
    }
}

}  // namespace progression::quests
