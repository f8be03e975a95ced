/*
 * Pairs a rarity tier with its colour; an entry nobody fills in stays None.
 */
#pragma once

#include "engine/math/Color.h"

namespace core::config {

enum class ItemRarity { None = 0, Common = 1, Uncommon = 2, Rare = 3, Epic = 4, Legendary = 5 };

struct ItemRarityConfig {
    ItemRarity Rarity = ItemRarity::None;
    engine::Color RarityColor;
};

}  // namespace core::config
