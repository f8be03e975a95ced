/*
 * Converts between the stored unlock string and one bit mask per table. Read parses the text piece
 * by piece, then fills the gaps through FreshState, which sets a bit for each free row of the
 * store table. Write joins states with the same separator that Read splits on. Nothing is kept
 * between calls, and the table pointers passed in must not be null.
 */
#include "vehicle/tables/UnlockedTuning.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "vehicle/tables/ClaimableItemTuningConfig.h"
#include "vehicle/tables/Database.h"

namespace vehicle::tables {

TableState64 UnlockedTuning::FreshState(const Table& table) {
    TableState64 state(table.Id());
    const Database* database = table.GetDatabase();
    const auto store = database ? database->GetTable<ClaimableItemTuningTable>() : nullptr;
    if (!store) return state;
    // Add raises an error past index 63, so rows beyond the mask's 64 bits are left out.
    const int rows = std::min(store->Length(), TableState64::kMaxRows);
    for (int i = 0; i < rows; ++i) state.Add(i, store->Item(i)->IsFree);
    return state;
}

std::vector<TableState64> UnlockedTuning::Fresh(std::span<const std::shared_ptr<Table>> tables) {
    std::vector<TableState64> states;
    states.reserve(tables.size());
    for (const auto& table : tables) states.push_back(FreshState(*table));
    return states;
}

std::vector<TableState64> UnlockedTuning::Read(std::string_view text, std::span<const std::shared_ptr<Table>> tables) {
    if (text.empty()) return Fresh(tables);
    std::vector<TableState64> states;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further separator, find gives npos; the min turns that into the text's end,
        // and start then moves past size and ends the loop.
        const std::size_t end = std::min(text.find(Separator, start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        try {
            TableState64 state = TableState64::Parse(piece);
            // The first entry for an id wins. Ids are not checked against `tables`, so entries for
            // other tables are kept too.
            const bool duplicate = std::any_of(states.begin(), states.end(),
                                               [&](const TableState64& s) { return s.Id() == state.Id(); });
            if (duplicate) {
                spdlog::warn("Unlocked tuning: second entry for table {} dropped", state.Id().ToString());
            } else {
                states.push_back(std::move(state));
            }
        } catch (const TableArgumentError& error) {
            spdlog::warn("Unlocked tuning: entry \"{}\" dropped: {}", piece, error.what());
        }
        start = end + 1;
    }
    // States appended here count as present, so a table listed twice still gets one state.
    for (const auto& table : tables) {
        const bool present = std::any_of(states.begin(), states.end(),
                                         [&](const TableState64& s) { return s.Id() == table->Id(); });
        if (!present) states.push_back(FreshState(*table));
    }
    return states;
}

std::string UnlockedTuning::Write(std::span<const TableState64> states) {
    std::string text;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (i > 0) text += Separator;
        text += states[i].ToString();
    }
    return text;
}

}  // namespace vehicle::tables
