/*
 * Brings the stored daily-reward state into line with the current date and the last claimed day,
 * changing both the save data and the shared reward configuration. It does not save; the start-up
 * sequence flushes the store afterwards.
 */
#include "core/boot/DailyRewardsValidator.h"

#include <spdlog/spdlog.h>

#include "core/save/SaveKeys.h"

namespace core::boot {

void DailyRewardsValidator::ValidateDailyRewards(Data& data, progressionservices::DailyRewardsConfig& config,
                                                 const engine::json::DateTime& now) {
    const engine::json::DateTime nextClaim =
        data.GetObject(save::SaveKeys::NextDailyRewardClaimTime, engine::json::DateTime::MinValue());
    // Only the days are compared: 23:00 yesterday becomes now, while an earlier hour today stays.
    // A missing time reads as the minimum and is replaced too.
    if (nextClaim.Date() < now.Date()) data.SetObject(save::SaveKeys::NextDailyRewardClaimTime, now);

    const int lastClaimedDay = data.GetInt(save::SaveKeys::LastClaimedDailyRewardId, 0);
    for (progressionservices::DailyRewardConfig& reward : config.DailyRewards) {
        const std::string key = save::SaveKeys::ClaimedDailyReward(reward.ID);
        // With last claimed day 3, unmarked rewards of days 1 to 3 are handled and day 4 is left.
        if (data.GetBool(key, false) || reward.DayNumber > lastClaimedDay) continue;
        data.SetBool(key, true);
        reward.AddRewardsAfterLoading = true;
        spdlog::info("start-up: daily reward {} of day {} marked claimed, granted after loading", reward.ID,
                     reward.DayNumber);
    }
}

SaveRepairStep DailyRewardsValidator::Step(std::shared_ptr<progressionservices::DailyRewardsConfig> config,
                                           std::shared_ptr<const sdk::Time> time) {
    return {"daily rewards", [config = std::move(config), time = std::move(time)](Data& data) {
                if (config && time) ValidateDailyRewards(data, *config, time->CurrentDate());
            }};
}

}  // namespace core::boot
