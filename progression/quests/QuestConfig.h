#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/localization/LocalizedString.h"
#include "core/progressionservices/BaseQuestConfig.h"
#include "core/progressionservices/QuestType.h"
#include "core/sdk/Language.h"
#include "engine/events/Event.h"
#include "progression/quests/QuestStageConfig.h"

namespace progression::quests {

using core::progressionservices::QuestKind;
using core::progressionservices::QuestType;

// One quest: designer data (kind, stages, where it counts, description) and its run-time
// state. A quest's kind decides which gameplay events feed it; a placeholder never counts.
// Modes are named by their ids; the menu's own mode is "menu".
class QuestConfig : public core::progressionservices::BaseQuestConfig {
public:
    engine::Event<QuestConfig&, bool> Completed;
    engine::Event<QuestConfig&, QuestStageConfig&> CurrentStageUpdated;

    std::string ID;
    QuestType Type = QuestType::None;
    QuestKind KindValue = QuestKind::GameModePlayCount;
    bool Placeholder = false;
    // Format of the description: {0} the stage's requirement; for the speed kinds {1} the
    // speed; then the list of allowed modes when IncludeDescriptionGameModes is set.
    core::localization::LocalizedString DescriptionFormat;
    bool IncludeDescriptionGameModes = false;
    std::vector<std::string> AllowedGameModes;
    std::vector<std::string> ExcludedGameModes;
    // Names of AllowedGameModes, in order, for the description.
    std::vector<core::localization::LocalizedString> AllowedGameModeNames;
    // The threshold of the speed kinds, km/h.
    float RequiredSpeedKmh = 0.0f;
    std::vector<std::shared_ptr<QuestStageConfig>> Stages;

    bool IsCompleted = false;
    int StageIndex = 0;

    QuestKind Kind() const override { return KindValue; }
    int CurrentStageIndex() const override { return StageIndex; }
    float CurrentStageProgress() const override;

    bool IsSpeedKind() const;
    // Null only for a quest without stages (refused at load).
    QuestStageConfig* CurrentStage() const;
    std::string QuestDescription(core::sdk::LanguageType language) const;
    void SetCompleted(bool completed);
    void NextStage();
};

}  // namespace progression::quests
