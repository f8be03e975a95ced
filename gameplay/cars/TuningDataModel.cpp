#include "gameplay/cars/TuningDataModel.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/json/JsonRead.h"

namespace gameplay::cars {

namespace {

constexpr std::string_view kDefaultPrices = R"({
"bodyColor":[{"CurrencyType":"SoftCurrency","Amount":1000}],
"restLength":[{"CurrencyType":"SoftCurrency","Amount":2000}],
"glassColor":[{"CurrencyType":"SoftCurrency","Amount":1000}],
"Spoiler_NO":[],
"Spoiler_1":[{"CurrencyType":"SoftCurrency","Amount":25000},{"CurrencyType":"HardCurrency","Amount":12}],
"Spoiler_2":[{"CurrencyType":"SoftCurrency","Amount":15000},{"CurrencyType":"HardCurrency","Amount":7}],
"Spoiler_3":[{"CurrencyType":"SoftCurrency","Amount":22000},{"CurrencyType":"HardCurrency","Amount":11}],
"Spoiler_4":[{"CurrencyType":"SoftCurrency","Amount":30000},{"CurrencyType":"HardCurrency","Amount":15}],
"Spoiler_5":[{"CurrencyType":"SoftCurrency","Amount":25000},{"CurrencyType":"HardCurrency","Amount":12}],
"Spoiler_6":[{"CurrencyType":"SoftCurrency","Amount":35000},{"CurrencyType":"HardCurrency","Amount":17}],
"Spoiler_7":[{"CurrencyType":"SoftCurrency","Amount":35000},{"CurrencyType":"HardCurrency","Amount":17}],
"Spoiler_8":[{"CurrencyType":"SoftCurrency","Amount":20000},{"CurrencyType":"HardCurrency","Amount":10}],
"Spoiler_9":[{"CurrencyType":"SoftCurrency","Amount":25000},{"CurrencyType":"HardCurrency","Amount":12}],
"Spoiler_10":[{"CurrencyType":"SoftCurrency","Amount":12000},{"CurrencyType":"HardCurrency","Amount":6}],
"Wheel_19":[{"CurrencyType":"SoftCurrency","Amount":35000},{"CurrencyType":"HardCurrency","Amount":17}],
"Wheel_1":[],
"Wheel_2":[{"CurrencyType":"SoftCurrency","Amount":5000},{"CurrencyType":"HardCurrency","Amount":3}],
"Wheel_3":[{"CurrencyType":"SoftCurrency","Amount":10000},{"CurrencyType":"HardCurrency","Amount":5}],
"Wheel_4":[{"CurrencyType":"SoftCurrency","Amount":35000},{"CurrencyType":"HardCurrency","Amount":18}],
"Wheel_5":[{"CurrencyType":"SoftCurrency","Amount":30000},{"CurrencyType":"HardCurrency","Amount":15}],
"Wheel_6":[{"CurrencyType":"SoftCurrency","Amount":10000},{"CurrencyType":"HardCurrency","Amount":5}],
"Wheel_7":[{"CurrencyType":"SoftCurrency","Amount":15000},{"CurrencyType":"HardCurrency","Amount":8}],
"Wheel_8":[{"CurrencyType":"SoftCurrency","Amount":35000},{"CurrencyType":"HardCurrency","Amount":18}],
"Wheel_9":[{"CurrencyType":"SoftCurrency","Amount":35000},{"CurrencyType":"HardCurrency","Amount":18}],
"Wheel_10":[{"CurrencyType":"SoftCurrency","Amount":33000},{"CurrencyType":"HardCurrency","Amount":17}],
"Wheel_11":[{"CurrencyType":"SoftCurrency","Amount":20000},{"CurrencyType":"HardCurrency","Amount":10}],
"Wheel_12":[{"CurrencyType":"SoftCurrency","Amount":25000},{"CurrencyType":"HardCurrency","Amount":13}],
"Wheel_13":[{"CurrencyType":"SoftCurrency","Amount":23000},{"CurrencyType":"HardCurrency","Amount":12}],
"Wheel_14":[{"CurrencyType":"SoftCurrency","Amount":50000},{"CurrencyType":"HardCurrency","Amount":25}],
"Wheel_15":[{"CurrencyType":"SoftCurrency","Amount":15000},{"CurrencyType":"HardCurrency","Amount":8}],
"Wheel_16":[{"CurrencyType":"SoftCurrency","Amount":7000},{"CurrencyType":"HardCurrency","Amount":4}],
"Wheel_17":[{"CurrencyType":"SoftCurrency","Amount":40000},{"CurrencyType":"HardCurrency","Amount":20}],
"Wheel_18":[{"CurrencyType":"SoftCurrency","Amount":8000},{"CurrencyType":"HardCurrency","Amount":4}],
"Wheel_20":[{"CurrencyType":"SoftCurrency","Amount":15000},{"CurrencyType":"HardCurrency","Amount":7}],
"Wheel_21":[{"CurrencyType":"SoftCurrency","Amount":12000},{"CurrencyType":"HardCurrency","Amount":6}],
"Wheel_22":[{"CurrencyType":"SoftCurrency","Amount":28000},{"CurrencyType":"HardCurrency","Amount":14}],
"Wheel_23":[{"CurrencyType":"SoftCurrency","Amount":40000},{"CurrencyType":"HardCurrency","Amount":20}]
})";

}  // namespace

TuningDataModel::TuningDataModel(std::shared_ptr<const core::config::CurrencyConfigList> currencies,
                                 std::string_view pricesJson)
    : currencies_(std::move(currencies)) {
    if (pricesJson.empty() || !LoadPrices(pricesJson)) {
        if (!pricesJson.empty()) spdlog::warn("\"{}\" is not an object of price lists; using the defaults", kRemoteKey);
        LoadPrices(kDefaultPrices);
    }
}

std::string_view TuningDataModel::DefaultPricesJson() { return kDefaultPrices; }

bool TuningDataModel::LoadPrices(std::string_view pricesJson) {
    const engine::json::ParseResult parsed = engine::json::Parse(pricesJson);
    if (!parsed.Ok() || !parsed.value.is_object()) return false;
    storeTuningData_.clear();
    for (const auto& [itemId, records] : parsed.value.items()) {
        if (!records.is_array()) {
            spdlog::warn("\"{}\": item {} has no price list; skipped", kRemoteKey, itemId);
            continue;
        }
        std::vector<core::config::PriceConfig> prices;
        for (const auto& record : records) {
            const std::string name = engine::json::ReadString(record, "CurrencyType");
            std::shared_ptr<const core::config::CurrencyConfig> currency =
                currencies_ ? currencies_->GetCurrencyConfig(name) : nullptr;
            if (!currency || currency->Type == core::config::CurrencyType::None) continue;
            prices.emplace_back(std::move(currency), engine::json::ReadFloat(record, "Amount"));
        }
        storeTuningData_.emplace_back(itemId, std::move(prices));
    }
    return true;
}

const StoreTuningData* TuningDataModel::FindStoreTuningData(std::string_view itemId) const {
    auto it = std::find_if(storeTuningData_.begin(), storeTuningData_.end(),
                           [&](const StoreTuningData& data) { return data.ID() == itemId; });
    return it != storeTuningData_.end() ? &*it : nullptr;
}

void TuningDataModel::UnlockTuning(CarSlot& carSlot, const vehicle::tables::TableId& tableId, int unlockedItemIndex,
                                   bool unlocked) {
    const vehicle::tables::TableState64* current = carSlot.FindUnlockedTuning(tableId);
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
    vehicle::tables::TableState64 state = *current;
    state.Add(unlockedItemIndex, unlocked);
    carSlot.UpdateUnlockedTuning(state);
    carSlot.UnlockedTuning = carSlot.GetFullTuningData();
    SaveCarUnlockedTuningRequest(carSlot);
}

}  // namespace gameplay::cars
