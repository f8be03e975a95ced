/*
 * Builds the items through the base class, then takes the visual type from the first row.
 */
#include "gameplay/cars/VisualTuningStoreItemDataTable.h"

namespace gameplay::cars {

VisualTuningStoreItemDataTable::VisualTuningStoreItemDataTable(const vehicle::VisualTable& table)
    : StoreItemDataTable(table) {
    if (table.Length() > 0) Type = table.First()->Value().Type;
}

}  // namespace gameplay::cars
