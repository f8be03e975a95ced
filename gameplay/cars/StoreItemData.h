#pragma once

#include <memory>

#include "core/config/CurrencyConfig.h"
#include "vehicle/tables/ClaimableItemTuningConfig.h"

namespace gameplay::cars {

// One purchasable tuning row of one slot's car, and whether this slot owns it.
class StoreItemData {
public:
    // Starts unlocked exactly when the row is free.
    explicit StoreItemData(std::shared_ptr<const vehicle::tables::ClaimableItemTuningConfig> itemConfig);

    const std::shared_ptr<const vehicle::tables::ClaimableItemTuningConfig>& ItemConfig() const { return itemConfig_; }
    bool IsUnlocked() const { return isUnlocked_; }
    void SetUnlocked(bool unlocked) { isUnlocked_ = unlocked; }

    // What selling gives back for this item: 0 when it is locked, free or priced in another
    // currency than `currency`; otherwise its price times `multiplier`.
    float GetSellPrice(const core::config::CurrencyConfig* currency, float multiplier) const;

private:
    std::shared_ptr<const vehicle::tables::ClaimableItemTuningConfig> itemConfig_;
    bool isUnlocked_ = false;
};

}  // namespace gameplay::cars
