#pragma once

#include <string>

#include "vehicle/tables/Table.h"

namespace vehicle::tables {

// Store side of a tuning row: sits at the same index in the store table that shares the
// tuning table's database.
struct ClaimableItemTuningConfig {
    bool IsFree = false;
    float Price = 0.0f;
    std::string Currency = "Soft";
};

using ClaimableItemTuningTable = TypedTable<ClaimableItemTuningConfig>;

}  // namespace vehicle::tables
