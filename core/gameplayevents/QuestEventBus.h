#pragma once

#include <memory>
#include <variant>

#include "core/progressionservices/BaseQuestConfig.h"
#include "core/progressionservices/QuestKind.h"
#include "engine/events/Event.h"
#include "engine/json/DateTime.h"

namespace core::gameplayevents {

using progressionservices::BaseQuestConfig;
using progressionservices::QuestKind;

struct BaseQuestInfo {
    float ProgressIncrement = 0.0f;
};

// Speeds in km/h.
struct SpeedQuestInfo {
    float ProgressIncrement = 0.0f;
    float PreviousSpeed = 0.0f;
    float CurrentSpeed = 0.0f;
};

using QuestInfo = std::variant<BaseQuestInfo, SpeedQuestInfo>;

float ProgressIncrementOf(const QuestInfo& info);

// Carries what the player achieves to the quests, and the quests' save requests to the save
// controller. Publishers call the method named after the achievement; with nobody listening
// every method does nothing. Lives in the global scope; no state of its own.
class QuestEventBus {
public:
    engine::Event<> ReadyToSelectNewDailyQuest;
    engine::Event<const BaseQuestConfig&> SaveGlobalQuestRequest;
    engine::Event<const BaseQuestConfig&> SaveDailyQuestRequest;
    engine::Event<> SaveAllDailyQuestsRequest;
    engine::Event<const engine::json::DateTime&> SaveDailyQuestResetTimeRequest;
    // Index of the selected daily quest, -1 for none.
    engine::Event<int> SaveSelectedDailyQuestIdRequest;
    engine::Event<QuestKind, const QuestInfo&> QuestValueProgress;
    engine::Event<QuestKind, const QuestInfo&> QuestValueProgressRewrite;
    engine::Event<const BaseQuestConfig&> QuestStageProgress;
    engine::Event<const BaseQuestConfig&> QuestStageProgressFinished;

    void GameStarted() { Progress(QuestKind::GameModePlayCount, 1.0f); }
    void GameWon() { Progress(QuestKind::GameModeWin, 1.0f); }
    void PlayerJumped() { Progress(QuestKind::JumpTimes, 1.0f); }
    // Counts a touch, then drives the don't-touch-cars quests back to their start.
    void PlayerTouchedEnemy();
    void PlayerTouchedMine();
    void PlayerPassedTheBomb() { Progress(QuestKind::PassTheBombCount, 1.0f); }
    void PlayerKnockedOffEnemy() { Progress(QuestKind::KnockOffCarsCount, 1.0f); }
    void UpdateGameTime(float minutesIncrement);
    // Speeds in km/h, `deltaTime` in seconds.
    void UpdateSpeed(float previousSpeed, float currentSpeed, float deltaTime);
    void NewDayLogin() { Progress(QuestKind::LoginDayCount, 1.0f); }
    void UpdateUnlockedCarsCount(int count);

    void TrySelectNewDailyQuest() { ReadyToSelectNewDailyQuest(); }
    void ProgressQuestStage(const BaseQuestConfig& quest) { QuestStageProgress(quest); }
    void FinishQuestStageProgress(const BaseQuestConfig& quest) { QuestStageProgressFinished(quest); }
    void SaveGlobalQuest(const BaseQuestConfig& quest) { SaveGlobalQuestRequest(quest); }
    void SaveDailyQuest(const BaseQuestConfig& quest) { SaveDailyQuestRequest(quest); }
    void SaveAllDailyQuests() { SaveAllDailyQuestsRequest(); }
    void SaveDailyQuestResetTime(const engine::json::DateTime& time) { SaveDailyQuestResetTimeRequest(time); }
    void SaveSelectedDailyQuestId(int index) { SaveSelectedDailyQuestIdRequest(index); }

private:
    void Progress(QuestKind kind, float increment) { QuestValueProgress(kind, QuestInfo(BaseQuestInfo{increment})); }
};

}  // namespace core::gameplayevents
