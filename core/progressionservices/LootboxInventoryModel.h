#pragma once

#include <memory>
#include <vector>

#include "core/config/CarConfig.h"
#include "core/progressionservices/LootboxConfig.h"
#include "core/rewards/PurchaseInfo.h"
#include "engine/events/Event.h"

namespace core::progressionservices {

// One waiting item of the inventory: a car or a lootbox.
struct LootboxInventoryItem {
    // The car's index in the car store, -1 when the store does not list it.
    int CarIndex = -1;
    std::shared_ptr<const config::CarConfig> Car;
    std::shared_ptr<const LootboxConfig> Lootbox;
    rewards::RewardSource Source = rewards::RewardSource::None;
};

// Stand-in for the lootbox inventory until the lootbox feature lands: the two calls the
// reward dispatch makes and their events. Nothing is saved yet.
class LootboxInventoryModel {
public:
    engine::Event<const LootboxInventoryItem&> ItemAdded;
    engine::Event<const LootboxInventoryItem&> LootboxSelected;
    engine::Event<> OneTimeSpinRequest;

    // The car waits in the inventory.
    void AddCar(int carIndex, std::shared_ptr<const config::CarConfig> car) {
        InventoryItems.push_back({carIndex, std::move(car), nullptr, rewards::RewardSource::None});
        IsMarkedDirty = true;
        ItemAdded(InventoryItems.back());
    }
    // Appends the lootbox, selects it and asks the spin panel to open it once.
    void OpenLootboxOneTime(std::shared_ptr<const LootboxConfig> lootbox, rewards::RewardSource source,
                            const rewards::PurchaseInfo& /*purchase*/) {
        InventoryItems.push_back({-1, nullptr, std::move(lootbox), source});
        const LootboxInventoryItem item = InventoryItems.back();
        ItemAdded(item);
        LootboxSelected(item);
        OneTimeSpinRequest();
    }

    std::vector<LootboxInventoryItem> InventoryItems;
    bool IsMarkedDirty = false;
};

}  // namespace core::progressionservices
