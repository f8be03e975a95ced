/*
 * Parses the price list of tuning items and changes which items a slot owns. The constructor tries
 * the given JSON first and the built-in default second, both through LoadPrices, which fills the
 * list that lookups read. UnlockTuning is independent of prices: it checks the table and index,
 * changes one bit in the slot, rebuilds the slot's text and raises the save event last.
 */
#include "gameplay/cars/TuningDataModel.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/json/JsonRead.h"
#include "services/remoteconfig/FirebaseConstants.h"

namespace gameplay::cars {

namespace {

// The one copy of the default sits with the other remote keys.
std::string_view DefaultPrices() {
    const auto* key = services::remoteconfig::FirebaseConstants::Find(services::remoteconfig::FirebaseConstants::kTuningPrices);
    // The fallback "{}" parses but holds no items, so the price list would stay empty.
    return key != nullptr ? key->defaultText : std::string_view("{}");
}

}  // namespace

TuningDataModel::TuningDataModel(std::shared_ptr<const core::config::CurrencyConfigList> currencies,
                                 std::string_view pricesJson)
    : currencies_(std::move(currencies)) {
    // Empty text skips parsing and goes to the defaults without a warning; the warning is for text
    // that was present but unusable.
    if (pricesJson.empty() || !LoadPrices(pricesJson)) {
        if (!pricesJson.empty()) spdlog::warn("\"{}\" is not an object of price lists; using the defaults", kRemoteKey);
        LoadPrices(DefaultPrices());
    }
}

std::string_view TuningDataModel::DefaultPricesJson() { return DefaultPrices(); }

// Returns true when at least one item was stored. Bad members are skipped one by one, so a single
// broken item does not cost the others their prices.
bool TuningDataModel::LoadPrices(std::string_view pricesJson) {
    const engine::json::ParseResult parsed = engine::json::Parse(pricesJson);
    if (!parsed.Ok() || !parsed.value.is_object()) return false;
    // Cleared after the root check, so text that is not an object leaves the list as it was.
    storeTuningData_.clear();
    for (const auto& [itemId, records] : parsed.value.items()) {
        if (!records.is_array()) {
            spdlog::warn("\"{}\": item {} has no price list; skipped", kRemoteKey, itemId);
            continue;
        }
        std::vector<core::config::PriceConfig> prices;
        for (const auto& record : records) {
            const engine::json::Json* amount = engine::json::FindMember(record, "Amount");
            const engine::json::Json* type = engine::json::FindMember(record, "CurrencyType");
            if (amount == nullptr || !amount->is_number() || type == nullptr || !type->is_string()) {
                spdlog::warn("\"{}\": item {} has a price that is not a currency name and an amount; skipped",
                             kRemoteKey, itemId);
                continue;
            }
            const std::string name = type->get<std::string>();
            std::shared_ptr<const core::config::CurrencyConfig> currency =
                currencies_ ? currencies_->GetCurrencyConfig(name) : nullptr;
            // A name without a currency config, or one of type None, is dropped without a log
            // line. Without a currency list this applies to every record.
            if (!currency || currency->Type == core::config::CurrencyType::None) continue;
            prices.emplace_back(std::move(currency), amount->get<float>());
        }
        // The item is added even if all its records were dropped; it can then be found by ID but
        // has no price in any currency.
        storeTuningData_.emplace_back(itemId, std::move(prices));
    }
    // An empty list (or one whose every member was broken) would leave the shop without prices.
    return !storeTuningData_.empty();
}

// Linear search by exact ID. The pointer refers into the vector, which is filled in the
// constructor and not changed afterwards.
const StoreTuningData* TuningDataModel::FindStoreTuningData(std::string_view itemId) const {
    auto it = std::find_if(storeTuningData_.begin(), storeTuningData_.end(),
                           [&](const StoreTuningData& data) { return data.ID() == itemId; });
    return it != storeTuningData_.end() ? &*it : nullptr;
}

void TuningDataModel::UnlockTuning(CarSlot& carSlot, const vehicle::tables::TableId& tableId, int unlockedItemIndex,
                                   bool unlocked) {
    const vehicle::tables::TableState64* current = carSlot.FindUnlockedTuning(tableId);
    // A stored state is not enough: the table must also be the wheels table or one of the visual
    // tables of the car now in the slot.
    const bool carHasTable = carSlot.WheelsStoreData.TableId == tableId ||
                             std::any_of(carSlot.VisualTuningsStoreData.begin(), carSlot.VisualTuningsStoreData.end(),
                                         [&](const auto& table) { return table.TableId == tableId; });
    if (!current || !carHasTable) {
        spdlog::error("Tuning: slot {} has no tuning table {}; nothing unlocked", carSlot.ID(), tableId.ToString());
        return;
    }
    if (unlockedItemIndex < 0 || unlockedItemIndex >= vehicle::tables::TableState64::kMaxRows) {
        spdlog::error("Tuning: item {} of table {} is outside 0..63; nothing unlocked", unlockedItemIndex,
                      tableId.ToString());
        return;
    }
    // Edits a copy and hands it back through the slot. With index 3, `unlocked` true sets bit 3
    // and false clears it; the other bits keep their values.
    vehicle::tables::TableState64 state = *current;
    state.Add(unlockedItemIndex, unlocked);
    carSlot.UpdateUnlockedTuning(state);
    // Must follow the update, so that the rebuilt data contains the new bit, and precede the
    // request, because the save controller writes the slot's record in answer to it.
    carSlot.UnlockedTuning = carSlot.GetFullTuningData();
    SaveCarUnlockedTuningRequest(carSlot);
}

}  // namespace gameplay::cars
