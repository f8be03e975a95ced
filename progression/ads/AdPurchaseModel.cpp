/*
 * Counts watched ads per string key and raises events as counters appear, grow and vanish. The map
 * is changed before each event, so a handler that reads the model sees the new state.
 */
#include "progression/ads/AdPurchaseModel.h"

#include "gameplay/cars/CarSlot.h"

namespace progression::ads {

AdPurchaseModel::AdPurchaseModel(std::shared_ptr<const core::config::CurrencyConfigList> currencyTypesConfig) {
    if (currencyTypesConfig) adCurrency_ = currencyTypesConfig->GetCurrencyConfig(core::config::CurrencyType::Ad);
}

std::string AdPurchaseModel::DailyRewardKey(int dayNumber) {
    return std::string(DALY_REWARD_ID) + std::to_string(dayNumber);
}

std::string AdPurchaseModel::SlotItemKey(const gameplay::cars::CarSlot& slot, std::string_view itemId) {
    return slot.ID() + std::string(itemId);
}

int AdPurchaseModel::GetAdsWatchedForItem(std::string_view key) const {
    auto it = adsWatched_.find(key);
    return it == adsWatched_.end() ? 0 : it->second;
}

void AdPurchaseModel::FinishAdForItem(const std::string& key) {
    auto it = adsWatched_.find(key);
    if (it == adsWatched_.end()) {
        it = adsWatched_.emplace(key, 0).first;
        // Raised while the count is still 0; the first ad then raises AdFinished with 1. Handlers
        // must not remove this counter, as the iterator is used again below.
        AdCounterAdded(key);
    }
    const int count = ++it->second;
    AdFinished(key, count);
}

void AdPurchaseModel::ResetAdsForItem(const std::string& key) {
    adsWatched_.erase(key);
    AdCounterRemoved(key);
}

void AdPurchaseModel::ResetAllAdsForSlot(const gameplay::cars::CarSlot& slot, const std::vector<std::string>& itemIds) {
    for (const std::string& itemId : itemIds) {
        const std::string key = SlotItemKey(slot, itemId);
        // Without this check ResetAdsForItem would raise a removal event for items that never had
        // a counter.
        if (adsWatched_.contains(key)) ResetAdsForItem(key);
    }
}

}  // namespace progression::ads
