/*
 * Keeps up to 64 on/off row states of one table in a signed integer, written as the 8-character id
 * followed directly by the mask in decimal.
 */
#include "vehicle/tables/TableState64.h"

#include "vehicle/util/InvariantNumber.h"

namespace vehicle::tables {
namespace {

void CheckIndex(int index) {
    if (index < 0 || index >= TableState64::kMaxRows)
        throw TableArgumentError("Index must be between 0 and 63", "index");
}

}  // namespace

TableState64 TableState64::Parse(std::string_view text) {
    if (text.size() < TableId::Length + 1) throw TableArgumentError("Invalid data format", "data");
    TableId id;
    if (!TableId::TryParse(text.substr(0, TableId::Length), id)) throw TableArgumentError("Invalid TableId format", "data");
    std::int64_t mask = 0;
    // The id's fixed width replaces a separator, so a minus sign here belongs to the mask, which
    // is negative when row 63 is set.
    if (!util::TryParseInvariant(text.substr(TableId::Length), mask)) throw TableArgumentError("Invalid mask format", "data");
    return TableState64(std::move(id), mask);
}

bool TableState64::TryParse(std::string_view text, TableState64& state) {
    try {
        state = Parse(text);
        return true;
    } catch (const TableArgumentError&) {
        // A failed parse overwrites the caller's state with an empty one.
        state = TableState64();
        return false;
    }
}

void TableState64::Add(int index, bool state) {
    CheckIndex(index);
    // Working unsigned keeps bit 63 well defined; row 3 gives the value 8.
    const std::uint64_t bit = std::uint64_t{1} << index;
    auto bits = static_cast<std::uint64_t>(stateMask_);
    bits = state ? (bits | bit) : (bits & ~bit);
    stateMask_ = static_cast<std::int64_t>(bits);
}

bool TableState64::Get(int index) const {
    CheckIndex(index);
    return (static_cast<std::uint64_t>(stateMask_) >> index) & 1u;
}

std::string TableState64::ToString() const { return id_.ToString() + std::to_string(stateMask_); }

}  // namespace vehicle::tables
