#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/rewards/ClaimableItemConfig.h"
#include "engine/events/Event.h"

namespace core::menuservices {

// The items a pack or offer grants, in order.
struct ClaimableItemPanelConfig {
    std::vector<std::shared_ptr<const rewards::ClaimableItemConfig>> Items;
};

// Stand-in for one currency pack of the store until the store feature lands.
struct DonatePackConfig {
    DonatePackConfig() = default;
    DonatePackConfig(std::string packId, ClaimableItemPanelConfig itemPanel = {})
        : PackId(std::move(packId)), ItemPanel(std::move(itemPanel)) {}

    std::string PackId;
    ClaimableItemPanelConfig ItemPanel;
};

// Stand-in for the store's packs: only the one-time purchase event the core saves.
class DonateStoreModel {
public:
    engine::Event<const DonatePackConfig&> OnePackPurchased;

    void SetPackPurchased(const DonatePackConfig& pack) { OnePackPurchased(pack); }
};

}  // namespace core::menuservices
