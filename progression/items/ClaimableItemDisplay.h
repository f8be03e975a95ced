#pragma once

#include <string>

#include "core/rewards/ClaimableItemConfig.h"
#include "core/sdk/Language.h"

namespace progression::items {

// What a list shows of one claimable item: its name in the current language and its
// picture's asset id. A currency item is named by its amount alone (150, 2.5) and shows its
// currency's picture; a car by the car's name; a null item shows nothing.
struct ClaimableItemDisplay {
    static std::string ItemDisplayName(const core::rewards::ClaimableItemConfig* item, core::sdk::LanguageType language);
    static std::string ItemSprite(const core::rewards::ClaimableItemConfig* item);
    // A plain number: no group separators, at most two decimals, no trailing zeros.
    static std::string PlainNumber(float value);
};

}  // namespace progression::items
