/*
 * Checks how saved daily-reward state is repaired against the reward list and a given current
 * time. The cases prepare an in-memory store, run the validator once and read back both places it
 * writes to: the saved keys and the flags on the config's rewards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/boot/DailyRewardsValidator.h"
#include "core/save/SaveKeys.h"

namespace core::boot {
namespace {

using engine::json::DateTime;

// An empty stored value means the key is absent. Such a case must expect now, because the check
// reads the stored value otherwise.
struct ClaimTimeCase {
    const char* name;
    std::optional<DateTime> stored;
    bool becomesNow;
};

class NextClaimTimeRepair : public ::testing::TestWithParam<ClaimTimeCase> {};

TEST_P(NextClaimTimeRepair, MovesAnEarlierDayToNow) {
    const ClaimTimeCase& c = GetParam();
    Data data(engine::store::PreferenceStore::OpenInMemory());
    const DateTime now(2026, 5, 10, 9, 30, 0);
    if (c.stored) data.SetObject(save::SaveKeys::NextDailyRewardClaimTime, *c.stored);
    progressionservices::DailyRewardsConfig config;
    DailyRewardsValidator::ValidateDailyRewards(data, config, now);
    // The minimum date as fallback makes a missing write show up as a mismatch.
    const DateTime after = data.GetObject(save::SaveKeys::NextDailyRewardClaimTime, DateTime::MinValue());
    EXPECT_EQ(after, c.becomesNow ? now : *c.stored);
}

// Days are compared, not hours: 23:00 on the 9th is only 10.5 hours before now but moves, while
// 23:00 on the 10th stays although it lies ahead.
INSTANTIATE_TEST_SUITE_P(Cases, NextClaimTimeRepair,
                         ::testing::Values(ClaimTimeCase{"YesterdayLate", DateTime(2026, 5, 9, 23, 0, 0), true},
                                           ClaimTimeCase{"TodayLate", DateTime(2026, 5, 10, 23, 0, 0), false},
                                           ClaimTimeCase{"Missing", std::nullopt, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DailyRewardsRepair, MarksTheDaysUpToTheLastClaimedOneAndFlagsThemForGranting) {
    Data data(engine::store::PreferenceStore::OpenInMemory());
    // Claimed up to day 3, but with only day 2 marked: days 1 and 3 are the gaps to fill.
    data.SetInt(save::SaveKeys::LastClaimedDailyRewardId, 3);
    data.SetBool(save::SaveKeys::ClaimedDailyReward("day2"), true);
    progressionservices::DailyRewardsConfig config;
    for (int day = 1; day <= 7; ++day) config.DailyRewards.push_back({day, "day" + std::to_string(day), false});
    DailyRewardsValidator::ValidateDailyRewards(data, config, DateTime(2026, 5, 10));

    std::vector<bool> claimed;
    std::vector<bool> flagged;
    for (const auto& reward : config.DailyRewards) {
        claimed.push_back(data.GetBool(save::SaveKeys::ClaimedDailyReward(reward.ID), false));
        flagged.push_back(reward.AddRewardsAfterLoading);
    }
    EXPECT_EQ(claimed, (std::vector<bool>{true, true, true, false, false, false, false}));
    // Day 2 was claimed before, so only days 1 and 3 are granted again.
    EXPECT_EQ(flagged, (std::vector<bool>{true, false, true, false, false, false, false}));
}

}  // namespace
}  // namespace core::boot
