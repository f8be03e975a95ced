#pragma once

#include <memory>

#include "core/Data.h"
#include "core/gameplayevents/QuestEventBus.h"
#include "core/rewards/RewardsModel.h"
#include "core/sdk/Time.h"
#include "core/utilities/RandomSource.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "gameplay/match/GameModeModel.h"
#include "progression/quests/QuestDataLoader.h"
#include "progression/quests/QuestsConfig.h"

namespace progression::quests {

// The quests' logic for the whole run (created eagerly with the global scope): loads the
// saved state, counts gameplay events by quest kind, resets the daily quests once a
// calendar day, picks the daily quest and grants stage rewards.
//
// A daily stage completed with its reward, and a claimed global stage, reach the save store
// in one batch with the grant, so a crash in between never pays twice; plain progress is
// only marked for the save controller's deferred flush.
class QuestController : public engine::di::IDisposable {
public:
    // The menu's mode: a selected daily quest is kept there even when it does not count there.
    static constexpr const char* kMainMenuModeId = "menu";

    QuestController(std::shared_ptr<core::gameplayevents::QuestEventBus> bus, std::shared_ptr<QuestsConfig> config,
                    std::shared_ptr<gameplay::match::GameModeModel> gameModes,
                    std::shared_ptr<core::rewards::RewardsModel> rewards, std::shared_ptr<core::Data> data,
                    std::shared_ptr<const core::sdk::Time> time, std::shared_ptr<core::utilities::RandomSource> random);

    void Dispose() override { connections_.Clear(); }

    // Against the current mode: the allowed list if any, else the excluded list, else
    // everywhere.
    bool CheckAllowedGameModes(const QuestConfig& quest) const;
    void CheckDailyQuestsReset();
    void CheckDailyQuest();

private:
    using QuestInfo = core::gameplayevents::QuestInfo;

    void OnGameModeUpdated();
    void OnQuestValueProgress(QuestKind kind, const QuestInfo& info, bool overwrite);
    void OnQuestStageProgress(const core::progressionservices::BaseQuestConfig& quest);
    void TryProgressDailyQuest(QuestKind kind, const QuestInfo& info, bool overwrite);
    void TryProgressGlobalQuests(QuestKind kind, const QuestInfo& info, bool overwrite);
    // The speed kinds' own rules; false when the kind has none and the plain write applies.
    bool TrySpecificQuestProgress(QuestConfig& quest, QuestStageConfig& stage, QuestKind kind, const QuestInfo& info,
                                  bool overwrite);
    void IncreaseStageProgress(QuestConfig& quest, QuestStageConfig& stage, float value, bool overwrite);
    void ResetDailyQuests();
    void ResetCurrentDailyQuest();
    void SelectNewDailyQuest();
    bool IsMainMenuMode() const;

    std::shared_ptr<core::gameplayevents::QuestEventBus> bus_;
    std::shared_ptr<QuestsConfig> config_;
    std::shared_ptr<gameplay::match::GameModeModel> gameModes_;
    std::shared_ptr<core::rewards::RewardsModel> rewards_;
    std::shared_ptr<core::Data> data_;
    std::shared_ptr<const core::sdk::Time> time_;
    std::shared_ptr<core::utilities::RandomSource> random_;
    engine::ConnectionList connections_;
};

}  // namespace progression::quests
