#pragma once

#include <string>
#include <vector>

#include "core/config/PriceConfig.h"

namespace core::config {

struct CarSlotConfig {
    // Part of the save key "CarSlot_<SlotID>".
    std::string SlotID;
    // The prices to unlock the slot, one per currency offered.
    std::vector<PriceConfig> Prices;
    // Starts unlocked.
    bool IsFree = false;
};

}  // namespace core::config
