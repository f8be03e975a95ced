/*
 * Converts between a car's applied modifications and its tuning string, and remembers which row
 * and state were loaded. The constructor indexes the configuration's tables by id; Load splits the
 * string, finds each row through that index and applies it to the customizer. Save walks the
 * customizer's modifications and refreshes the memories that Load created. The TryGet lookups read
 * those memories, by table id or by modification key. The configuration and customizer are held by
 * reference and must outlive the service.
 */
#include "vehicle/car/ArcadeVehicleStateService.h"

#include <charconv>
#include <exception>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "vehicle/car/ModificationTable.h"
#include "vehicle/util/InvariantNumber.h"

namespace vehicle {
namespace {

bool TryParseInt(std::string_view text, int& value) { return util::TryParseInvariant(text, value); }

}  // namespace

ArcadeVehicleStateService::ArcadeVehicleStateService(const ArcadeVehicleConfig& config, VehicleCustomizer& customizer)
    : config_(config), customizer_(customizer) {
    for (auto& table : config_.AllTables()) {
        if (FindTable(table->Id())) {
            spdlog::error("Car {}: table id {} is used twice; the second table is left out of the tuning string",
                          config_.Id, table->Id().ToString());
            continue;
        }
        tables_.emplace_back(table->Id(), table);
    }
}

const tables::Table* ArcadeVehicleStateService::FindTable(const tables::TableId& id) const {
    for (const auto& [key, table] : tables_) {
        if (key == id) return table.get();
    }
    return nullptr;
}

const ArcadeVehicleStateService::Memory* ArcadeVehicleStateService::FindConfigState(const ModificationKey& key) const {
    for (const auto& [k, memory] : configStates_) {
        if (k == key) return &memory;
    }
    return nullptr;
}

ArcadeVehicleStateService::Memory* ArcadeVehicleStateService::FindConfigState(const ModificationKey& key) {
    // The cast is valid because this overload runs only on a non-const object, so the entry found
    // is itself mutable.
    return const_cast<Memory*>(std::as_const(*this).FindConfigState(key));
}

std::string ArcadeVehicleStateService::Save() {
    const ModificationCollection& modifications = customizer_.Modifications();
    // No modifications give an empty string, not "0"; Load returns early on it.
    if (modifications.Count() == 0) return {};
    sb_.clear();
    sb_ += std::to_string(modifications.Count());
    for (const auto& [key, modification] : modifications) {
        const IModificationConfig& row = modification->GetConfig();
        const TableEntry& entry = row.Entry();
        sb_ += Separator;
        sb_ += entry.Id.ToString();
        sb_ += Separator;
        sb_ += std::to_string(entry.Index);
        sb_ += Separator;
        sb_ += row.Serialize(modification->GetState());
        // Only existing memories are refreshed; Save adds none for tables or keys that Load has
        // not seen.
        if (auto it = tableStates_.find(entry.Id); it != tableStates_.end())
            it->second = {entry.Index, modification->GetStatePtr()};
        if (Memory* memory = FindConfigState(row.Key())) *memory = {entry.Index, modification->GetStatePtr()};
    }
    std::string text = sb_;
    sb_.clear();
    return text;
}

void ArcadeVehicleStateService::Load(std::string_view text) {
    tableStates_.clear();
    if (text.empty()) return;
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Empty pieces are kept, so an empty payload still holds its place: "1|a|0|" splits into "1",
    // "a", "0" and "".
    while (true) {
        const std::size_t end = text.find(Separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    int count = 0;
    // The count must match exactly: 2 entries need 2 * 3 + 1 = 7 pieces. A separator inside a
    // payload would shift the pieces, so such a string is dropped whole before anything is
    // applied.
    if (!TryParseInt(pieces[0], count) || count <= 0 ||
        pieces.size() != static_cast<std::size_t>(count) * 3 + 1) {
        return;
    }
    try {
        for (int i = 0; i < count; ++i) {
            const auto base = static_cast<std::size_t>(i) * 3;
            LoadEntry(pieces[base + 1], pieces[base + 2], pieces[base + 3]);
        }
    } catch (const std::exception& error) {
        // Entries applied before the error stay on the car; the rest are not tried.
        spdlog::error("Car {}: equipped tuning \"{}\" stopped loading: {}", config_.Id, text, error.what());
    }
}

void ArcadeVehicleStateService::LoadEntry(std::string_view idText, std::string_view rowText, std::string_view payload) {
    tables::TableId id;
    int index = 0;
    if (!tables::TableId::TryParse(idText, id) || !TryParseInt(rowText, index)) return;
    const tables::Table* table = FindTable(id);
    // An unknown id gives a null table, and the cast turns that into null as well, so one check
    // covers both cases.
    const auto* rows = dynamic_cast<const IModificationTable*>(table);
    if (!rows) return;
    std::shared_ptr<IModificationConfig> row;
    try {
        row = rows->GetModificationRow(index);
    } catch (const std::out_of_range& error) {
        spdlog::warn("Car {}: {}; row 0 is used instead", config_.Id, error.what());
        // If row 0 is missing too, this second call throws out of the handler and Load's catch
        // ends the load. Otherwise index is reset so the memory names the row really used.
        row = rows->GetModificationRow(0);
        index = 0;
    }
    std::shared_ptr<IModificationState> state = row->Deserialize(payload);
    // The first entry for an id is the one remembered; a later entry with the same id is still
    // applied to the customizer.
    tableStates_.try_emplace(id, index, state);
    if (!FindConfigState(row->Key())) configStates_.emplace_back(row->Key(), Memory{index, state});
    // A null state means the payload gave the row none, so the row is applied through the overload
    // that takes no state.
    if (state) {
        customizer_.Apply(*row, state);
    } else {
        customizer_.Apply(*row);
    }
}

bool ArcadeVehicleStateService::TryGetIndex(const tables::TableId& tableId, int& index) const {
    auto it = tableStates_.find(tableId);
    index = it == tableStates_.end() ? -1 : it->second.first;
    return it != tableStates_.end();
}

bool ArcadeVehicleStateService::TryGetIndex(const IModificationConfig& config, int& index) const {
    const Memory* memory = FindConfigState(config.Key());
    index = memory ? memory->first : -1;
    return memory != nullptr;
}

}  // namespace vehicle
