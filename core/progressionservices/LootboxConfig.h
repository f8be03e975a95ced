#pragma once

#include <string>

#include "core/rewards/ClaimableItemConfig.h"

namespace core::progressionservices {

// Stand-in for a lootbox until the lootbox feature lands; as a reward item it goes to the
// inventory and is opened at once.
class LootboxConfig : public rewards::ClaimableItemConfig {
public:
    std::string AnalyticsID;
};

// A lootbox of the currency store; counts as a lootbox.
class DonateLootboxConfig : public LootboxConfig {};

}  // namespace core::progressionservices
