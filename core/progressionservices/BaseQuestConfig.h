#pragma once

#include "core/progressionservices/QuestKind.h"

namespace core::progressionservices {

// What the core reads of one quest: its kind and the progress the save controller writes.
// The quests feature derives its quest configurations from it.
class BaseQuestConfig {
public:
    virtual ~BaseQuestConfig() = default;
    virtual QuestKind Kind() const = 0;
    virtual int CurrentStageIndex() const = 0;
    // Progress of the current stage.
    virtual float CurrentStageProgress() const = 0;
};

}  // namespace core::progressionservices
