/*
 * Holds one tuning row with its ownership flag and works out its sale value; price 200 at
 * multiplier 0.5 gives 100.
 */
#include "gameplay/cars/StoreItemData.h"

namespace gameplay::cars {

// The flag reads the member, not the parameter, which has already been moved from.
StoreItemData::StoreItemData(std::shared_ptr<const vehicle::tables::ClaimableItemTuningConfig> itemConfig)
    : itemConfig_(std::move(itemConfig)), isUnlocked_(itemConfig_ && itemConfig_->IsFree) {}

float StoreItemData::GetSellPrice(const core::config::CurrencyConfig* currency, float multiplier) const {
    if (!isUnlocked_ || !itemConfig_ || itemConfig_->IsFree || !currency) return 0.0f;
    if (itemConfig_->Currency != core::config::ToName(currency->Type)) return 0.0f;
    return itemConfig_->Price * multiplier;
}

}  // namespace gameplay::cars
