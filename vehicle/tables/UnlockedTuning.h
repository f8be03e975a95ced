#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vehicle/tables/Table.h"
#include "vehicle/tables/TableState64.h"

namespace vehicle::tables {

// The unlocked-tuning string of a car slot: TableState64 texts joined by "|".
class UnlockedTuning {
public:
    static constexpr char Separator = '|';

    // A fresh state of one table: bit i = the free flag of row i of the store table
    // (ClaimableItemTuningConfig) in the table's database; no store table gives 0.
    static TableState64 FreshState(const Table& table);
    // One fresh state per table, in the given order (wheel table first, then body parts).
    static std::vector<TableState64> Fresh(std::span<const std::shared_ptr<Table>> tables);

    // Reads a stored string. A damaged piece is logged and dropped; every table of
    // `tables` left without a piece then starts from its free rows, appended in table
    // order. Good pieces keep their order. An empty text gives Fresh(tables).
    static std::vector<TableState64> Read(std::string_view text, std::span<const std::shared_ptr<Table>> tables);

    static std::string Write(std::span<const TableState64> states);
};

}  // namespace vehicle::tables
