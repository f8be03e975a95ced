/*
 * Carries rewarded-ad requests from menu screens to whoever is connected, with one event and one
 * raising method per kind of ad. The methods return nothing, so an ad's outcome has to travel by
 * another route.
 */
#pragma once

#include "engine/events/Event.h"

namespace core::progressionservices {
// A forward declaration is enough here, as the config is only passed on by reference.
class LootboxConfig;
}

namespace menu::common {

// Rewarded-ad requests of the menu's screens, answered by the menu ad controller.
class MainMenuAdEventBus {
public:
    engine::Event<> FortuneWheelAdRequest;
    engine::Event<const core::progressionservices::LootboxConfig&> LootboxAdRequest;
    engine::Event<> TestDriveAdRequest;
    engine::Event<> TuningMoneyAdRequest;

    void RequestFortuneWheelAd() { FortuneWheelAdRequest(); }
    void RequestLootboxAd(const core::progressionservices::LootboxConfig& mainMenuLootbox) {
        LootboxAdRequest(mainMenuLootbox);
    }
    void RequestTestDriveAd() { TestDriveAdRequest(); }
    void RequestTuningMoneyAd() { TuningMoneyAdRequest(); }
};

}  // namespace menu::common
