#pragma once

#include <memory>

#include "core/Data.h"
#include "progression/quests/QuestsConfig.h"

namespace progression::quests {

// Puts the saved quest state on the quest objects at start-up. A saved stage index past a
// quest's stages (stages removed from the data) loads as the quest completed.
class QuestDataLoader {
public:
    explicit QuestDataLoader(std::shared_ptr<QuestsConfig> config) : config_(std::move(config)) {}

    void LoadGlobalQuests(const core::Data& data) const;
    // Also selects the saved daily quest (none for an index outside the list).
    void LoadDailyQuests(const core::Data& data) const;

private:
    std::shared_ptr<QuestsConfig> config_;
};

}  // namespace progression::quests
