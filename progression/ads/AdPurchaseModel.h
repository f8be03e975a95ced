#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/CurrencyConfigList.h"
#include "engine/events/Event.h"

namespace gameplay::cars {
class CarSlot;
}

namespace progression::ads {

// Rewarded ads watched toward items priced in ads, one counter per item, kept across runs by
// AdPurchaseSavingController. The buying screens decide when an item is bought: after each
// watched ad they call FinishAdForItem, and when the count reaches the item's Ad price they
// reset the counter and complete the purchase.
//
// Keys: a car, mode or chain reward uses its own id; a daily reward "reward_day_<day>"; a
// tuning item of a slot the slot's id followed by the item's id.
class AdPurchaseModel {
public:
    static constexpr std::string_view DALY_REWARD_ID = "reward_day_";

    explicit AdPurchaseModel(std::shared_ptr<const core::config::CurrencyConfigList> currencyTypesConfig);

    engine::Event<const std::string&, int> AdFinished;
    engine::Event<const std::string&> AdCounterAdded;
    engine::Event<const std::string&> AdCounterRemoved;

    static std::string DailyRewardKey(int dayNumber);
    static std::string SlotItemKey(const gameplay::cars::CarSlot& slot, std::string_view itemId);

    // The Ad currency's configuration (null when the list has none): the paying currency of
    // an ad-paid grant.
    const std::shared_ptr<const core::config::CurrencyConfig>& AdCurrency() const { return adCurrency_; }
    const std::map<std::string, int, std::less<>>& AdsWatchedForItems() const { return adsWatched_; }

    int GetAdsWatchedForItem(std::string_view key) const;
    int GetAdsWatchedForItem(int dailyRewardDay) const { return GetAdsWatchedForItem(DailyRewardKey(dailyRewardDay)); }
    int GetAdsWatchedForItem(const gameplay::cars::CarSlot& slot, std::string_view itemId) const {
        return GetAdsWatchedForItem(SlotItemKey(slot, itemId));
    }
    void FinishAdForItem(const std::string& key);
    void FinishAdForItem(int dailyRewardDay) { FinishAdForItem(DailyRewardKey(dailyRewardDay)); }
    void FinishAdForItem(const gameplay::cars::CarSlot& slot, std::string_view itemId) {
        FinishAdForItem(SlotItemKey(slot, itemId));
    }
    // Removes the counter; AdCounterRemoved is raised whether or not there was one.
    void ResetAdsForItem(const std::string& key);
    void ResetAdsForItem(int dailyRewardDay) { ResetAdsForItem(DailyRewardKey(dailyRewardDay)); }
    void ResetAdsForItem(const gameplay::cars::CarSlot& slot, std::string_view itemId) {
        ResetAdsForItem(SlotItemKey(slot, itemId));
    }
    // The counters of one slot's tuning items: exactly the keys slot id + item id, so a slot
    // whose id begins another slot's id leaves that slot's counters alone.
    void ResetAllAdsForSlot(const gameplay::cars::CarSlot& slot, const std::vector<std::string>& itemIds);

    // Loading only: adds a counter without an event.
    void LoadWatchedAds(const std::string& key, int count) { adsWatched_[key] = count; }

private:
    std::shared_ptr<const core::config::CurrencyConfig> adCurrency_;
    std::map<std::string, int, std::less<>> adsWatched_;
};

}  // namespace progression::ads
