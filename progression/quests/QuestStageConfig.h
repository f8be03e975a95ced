#pragma once

#include <memory>

#include "core/rewards/ClaimableItemConfig.h"
#include "engine/events/Event.h"

namespace progression::quests {

// One stage of a quest: designer data (the requirement and the reward) and its run-time
// progress, which lives on the object for the whole run.
class QuestStageConfig {
public:
    // Every write of Progress, with the new value.
    engine::Event<QuestStageConfig&, float> ProgressUpdated;

    // In the quest kind's unit: a count, minutes or seconds.
    float RequiredProgress = 1.0f;
    std::shared_ptr<const core::rewards::ClaimableItemConfig> Reward;
    bool IsCompleted = false;

    float Progress() const { return progress_; }
    void SetProgress(float progress) {
        progress_ = progress;
        ProgressUpdated(*this, progress_);
    }

private:
    float progress_ = 0.0f;
};

}  // namespace progression::quests
