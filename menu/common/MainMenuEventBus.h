/*
 * Lets menu panels ask for navigation without knowing the panel that will open. A caller uses a
 * GoTo method, which raises the event of the same name with Request added; the receiving side
 * connects to that event. The class declares no state of its own besides the events, so a request
 * raised before a listener connects is not kept for it. GoBack, which the header uses, comes from
 * the base class.
 */
#pragma once

#include "core/rewards/RewardSource.h"
#include "engine/events/Event.h"
#include "ui/screens/UIEventBus.h"

namespace menu::common {

// The menu's navigation requests, one per destination panel. Panels never call each other:
// they raise a request and the router switches. A request nobody listens to does nothing.
class MainMenuEventBus : public ui::screens::UIEventBus {
public:
    // Unlike the GoTo requests, this names no destination: it carries the wanted state of the
    // header buttons, passed through unchanged.
    engine::Event<bool> SwitchHeaderButtonsRequest;
    engine::Event<> GoToSettingsRequest;
    engine::Event<> GoToGameModeSelectionRequest;
    engine::Event<> GoToCarSlotsRequest;
    engine::Event<> GoToCarSelectionRequest;
    engine::Event<> GoToTuningRequest;
    engine::Event<> GoToSuspensionRequest;
    engine::Event<> GoToColorPickerRequest;
    engine::Event<> GoToTuningShopRequest;
    engine::Event<> GoToQuestsRequest;
    engine::Event<> GoToDailyRewardsRequest;
    engine::Event<> GoToLootboxRequest;
    engine::Event<> GoToLootboxStoreRequest;
    engine::Event<> GoToLootboxSpinRequest;
    // The one navigation request with a payload: the point from which the store was opened travels
    // with it.
    engine::Event<core::rewards::RewardSource> GoToDonateStoreRequest;
    engine::Event<> GoToProfileRequest;
    engine::Event<> GoToRewardChainRequest;

    void SwitchHeaderButtons(bool active) { SwitchHeaderButtonsRequest(active); }
    void GoToSettings() { GoToSettingsRequest(); }
    void GoToGameModeSelection() { GoToGameModeSelectionRequest(); }
    void GoToCarSlots() { GoToCarSlotsRequest(); }
    void GoToCarSelection() { GoToCarSelectionRequest(); }
    void GoToTuning() { GoToTuningRequest(); }
    void GoToSuspension() { GoToSuspensionRequest(); }
    void GoToColorPicker() { GoToColorPickerRequest(); }
    void GoToTuningShop() { GoToTuningShopRequest(); }
    void GoToQuests() { GoToQuestsRequest(); }
    void GoToDailyRewards() { GoToDailyRewardsRequest(); }
    void GoToLootbox() { GoToLootboxRequest(); }
    void GoToLootboxStore() { GoToLootboxStoreRequest(); }
    void GoToLootboxSpin() { GoToLootboxSpinRequest(); }
    void GoToDonateStore(core::rewards::RewardSource openPoint) { GoToDonateStoreRequest(openPoint); }
    void GoToProfile() { GoToProfileRequest(); }
    void GoToRewardChain() { GoToRewardChainRequest(); }
};

}  // namespace menu::common
