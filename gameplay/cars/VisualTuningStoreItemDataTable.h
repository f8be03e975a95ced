#pragma once

#include <string>

#include "gameplay/cars/StoreItemDataTable.h"
#include "vehicle/car/TuningRows.h"

namespace gameplay::cars {

// The store items of one body-part table, with the visual type of its rows.
class VisualTuningStoreItemDataTable : public StoreItemDataTable {
public:
    explicit VisualTuningStoreItemDataTable(const vehicle::VisualTable& table);

    // The visual type of the table's first row; empty for a table without rows.
    std::string Type;
};

}  // namespace gameplay::cars
