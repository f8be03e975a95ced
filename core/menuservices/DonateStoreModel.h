#pragma once

#include <string>

#include "engine/events/Event.h"

namespace core::menuservices {

// Stand-in for one currency pack of the store until the store feature lands.
struct DonatePackConfig {
    std::string PackId;
};

// Stand-in for the store's packs: only the one-time purchase event the core saves.
class DonateStoreModel {
public:
    engine::Event<const DonatePackConfig&> OnePackPurchased;

    void SetPackPurchased(const DonatePackConfig& pack) { OnePackPurchased(pack); }
};

}  // namespace core::menuservices
