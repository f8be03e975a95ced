#pragma once

#include <vector>

#include "gameplay/cars/StoreItemData.h"
#include "vehicle/tables/Table.h"
#include "vehicle/tables/TableState64.h"

namespace gameplay::cars {

// The store items of one tuning table of a slot's car, in row order.
class StoreItemDataTable {
public:
    StoreItemDataTable() = default;
    // One item per row of `tuningTable` that has a row in the store table of its database.
    explicit StoreItemDataTable(const vehicle::tables::Table& tuningTable);
    virtual ~StoreItemDataTable() = default;
    StoreItemDataTable(const StoreItemDataTable&) = default;
    StoreItemDataTable& operator=(const StoreItemDataTable&) = default;
    StoreItemDataTable(StoreItemDataTable&&) = default;
    StoreItemDataTable& operator=(StoreItemDataTable&&) = default;

    // Item k: unlocked when its row is free, else when bit k of the state is set.
    void ApplyState(const vehicle::tables::TableState64& state);

    // The tuning table the items belong to.
    vehicle::tables::TableId TableId;
    std::vector<StoreItemData> TuningItems;
};

}  // namespace gameplay::cars
