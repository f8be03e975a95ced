/*
 * Pairs the rows of a tuning table with the store rows of the same index, then sets their
 * ownership from a bit state.
 */
#include "gameplay/cars/StoreItemDataTable.h"

#include <algorithm>

#include "vehicle/tables/Database.h"

namespace gameplay::cars {

StoreItemDataTable::StoreItemDataTable(const vehicle::tables::Table& tuningTable) : TableId(tuningTable.Id()) {
    const vehicle::tables::Database* database = tuningTable.GetDatabase();
    const auto store = database ? database->GetTable<vehicle::tables::ClaimableItemTuningTable>() : nullptr;
    if (!store) return;
    // The shortest limit wins: 10 tuning rows and 8 store rows give 8 items. The row cap keeps
    // each item within the bits of a state.
    const int rows = std::min({tuningTable.Length(), store->Length(), vehicle::tables::TableState64::kMaxRows});
    TuningItems.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) TuningItems.emplace_back(store->Item(i));
}

void StoreItemDataTable::ApplyState(const vehicle::tables::TableState64& state) {
    for (std::size_t k = 0; k < TuningItems.size(); ++k) {
        StoreItemData& item = TuningItems[k];
        // Checked again here so that a clear bit cannot lock a free item.
        const bool free = item.ItemConfig() && item.ItemConfig()->IsFree;
        item.SetUnlocked(free || state.Get(static_cast<int>(k)));
    }
}

}  // namespace gameplay::cars
