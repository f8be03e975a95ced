#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/CurrencyConfigList.h"
#include "engine/events/Event.h"
#include "gameplay/cars/CarSlot.h"
#include "gameplay/cars/StoreTuningData.h"

namespace gameplay::cars {

// The price list of tuning items (from the remote value "tuning_prices", read once) and the
// one writer of a slot's unlocked tuning. CarSlotsSaveController answers both save requests.
class TuningDataModel {
public:
    static constexpr std::string_view kRemoteKey = "tuning_prices";

    // `pricesJson` is the remote value; empty or damaged text, or an object without one good
    // member, falls back to DefaultPricesJson (the default of "tuning_prices" among the remote
    // keys); a malformed member or price record is skipped.
    TuningDataModel(std::shared_ptr<const core::config::CurrencyConfigList> currencies, std::string_view pricesJson = {});

    // The in-code default of "tuning_prices".
    static std::string_view DefaultPricesJson();

    engine::Event<CarSlot&> SaveCarSlotTuningRequest;
    engine::Event<CarSlot&> SaveCarUnlockedTuningRequest;

    // Remote prices in the order of the remote value.
    const std::vector<StoreTuningData>& GetStoreTuningData() const { return storeTuningData_; }
    // Null when the item has no entry.
    const StoreTuningData* FindStoreTuningData(std::string_view itemId) const;

    // Sets (unlocked) or clears bit `unlockedItemIndex` of the slot's table, rebuilds the
    // slot's UnlockedTuning and asks for the save. A table the slot's car lacks or an index
    // outside 0..63 is logged and ignored; nothing is saved then. The slot's store items are
    // the caller's to update.
    void UnlockTuning(CarSlot& carSlot, const vehicle::tables::TableId& tableId, int unlockedItemIndex, bool unlocked);
    // Asks for the save of the slot's EquippedTuning, which the caller has already written.
    void SaveCarSlotTuning(CarSlot& carSlot) { SaveCarSlotTuningRequest(carSlot); }

private:
    bool LoadPrices(std::string_view pricesJson);

    std::shared_ptr<const core::config::CurrencyConfigList> currencies_;
    std::vector<StoreTuningData> storeTuningData_;
};

}  // namespace gameplay::cars
