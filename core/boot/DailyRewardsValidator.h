#pragma once

#include <memory>

#include "core/Data.h"
#include "core/boot/SaveRepairStep.h"
#include "core/progressionservices/DailyRewardsConfig.h"
#include "core/sdk/Time.h"

namespace core::boot {

// Start-up repair of the daily rewards: a next-claim time on an earlier calendar day
// becomes now, and every reward up to the last claimed day number that is not marked
// claimed is marked claimed and flagged to be granted once loaded.
struct DailyRewardsValidator {
    static void ValidateDailyRewards(Data& data, progressionservices::DailyRewardsConfig& config,
                                     const engine::json::DateTime& now);
    // The repair as a start-up step, reading the local time when it runs.
    static SaveRepairStep Step(std::shared_ptr<progressionservices::DailyRewardsConfig> config,
                               std::shared_ptr<const sdk::Time> time);
};

}  // namespace core::boot
