#pragma once

#include <memory>
#include <string>

#include "core/config/CurrencyConfig.h"
#include "core/rewards/RewardSource.h"

namespace core::rewards {

// How a granted item was obtained; copied with every grant and turned into analytics texts.
struct PurchaseInfo {
    rewards::PurchaseType PurchaseType = rewards::PurchaseType::None;
    rewards::RewardSource RewardSource = rewards::RewardSource::None;
    // A lootbox grant passes it on as the inventory item's source.
    rewards::RewardSource AdditionalRewardSource = rewards::RewardSource::None;
    // The currency paid, if any.
    std::shared_ptr<const config::CurrencyConfig> PurchaseCurrency;
    // Nothing was paid.
    bool IsFree = false;

    // The all-zero value quests and collectables grant with.
    static PurchaseInfo Empty() { return {}; }

    // "specific_daily_reward_free", "random_reward_case", "specific_gems". Never throws: a
    // None purchase type gives an empty first part.
    std::string ToString() const noexcept;
};

}  // namespace core::rewards
