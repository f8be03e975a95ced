// Save-store values as the models read them at start-up: the first byte picks the key, the
// rest is its stored value (text, or the bits of a float). Every value loads as the model's
// own value or its fallback, never a crash, and a balance stays a finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/Data.h"
#include "core/config/CarConfig.h"
#include "core/config/CurrencyConfigList.h"
#include "core/currency/CurrencyModel.h"
#include "core/stats/GameStatsModel.h"
#include "engine/json/DateTime.h"
#include "engine/json/JsonRead.h"
#include "engine/store/PreferenceStore.h"
#include "gameplay/cars/CarSlot.h"
#include "gameplay/cars/CarSlotRecord.h"
#include "gameplay/cars/TuningDataModel.h"
#include "platform/notifications/LocalNotificationCenter.h"
#include "tests/fuzz/FuzzQuiet.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace {

using core::config::CurrencyType;

// Loaded from disk once, then shared by every later slot input.
std::shared_ptr<const vehicle::ArcadeVehicleConfig> Buggy() {
    static const auto buggy =
        vehicle::VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/vehicle_buggy.json");
    return buggy;
}

// Takes the input as the raw bits of a float, which reaches values text would rarely give. On a
// little-endian machine the bytes 00 00 80 7F are positive infinity. Fewer than four bytes leave
// the rest at zero, and extra bytes are ignored.
void ReadBalance(const std::string& bits) {
    float balance = 0.0f;
    std::memcpy(&balance, bits.data(), std::min(bits.size(), sizeof balance));
    auto data = std::make_shared<core::Data>(engine::store::PreferenceStore::OpenInMemory());
    // Stored before the model is built, so the model finds it whenever it reads the key.
    data->SetFloat(core::currency::CurrencyModel::SaveKey(CurrencyType::SoftCurrency), balance);
    core::currency::CurrencyModel currency(std::make_shared<core::config::CurrencyConfigList>(), data);
    if (!std::isfinite(currency.GetCurrencyAmount(CurrencyType::SoftCurrency))) __builtin_trap();
    // Adding and spending must also leave a finite amount. Whether the spend goes through is not
    // checked.
    currency.AddCurrency(CurrencyType::SoftCurrency, 300.0f, false);
    (void)currency.TrySpendCurrency(CurrencyType::SoftCurrency, 100.0f);
    if (!std::isfinite(currency.GetCurrencyAmount(CurrencyType::SoftCurrency))) __builtin_trap();
}

// No result is compared; the input passes if reading the record neither crashes nor throws.
void ReadGameStats(const std::string& text) {
    core::Data data(engine::store::PreferenceStore::OpenInMemory());
    data.SetString("GameStats", text);
    (void)data.GetObject("GameStats", core::stats::GameStatsRecord{});
}

// Text that is not JSON ends here. Anything else becomes a record, with the fallback passed in for
// what the JSON does not give.
void ReadCarSlot(const std::string& text) {
    const engine::json::ParseResult parsed = engine::json::Parse(text);
    if (!parsed.Ok()) return;
    gameplay::cars::CarSlotRecord fallback;
    fallback.ID = "slot_0";
    const gameplay::cars::CarSlotRecord record = gameplay::cars::CarSlotRecord::FromJson(parsed.value, fallback);
    gameplay::cars::CarSlot slot(record.ID);
    auto car = std::make_shared<core::config::CarConfig>();
    car->ID = "buggy";
    car->VehicleConfigId = "vehicle_buggy";
    // The car and its empty tuning come first, so the record is loaded onto a slot that already
    // has both.
    slot.SetAssignedCar(car, Buggy());
    slot.InitializeEmptyTuningData();
    slot.LoadRecord(record);
    slot.ApplyUnlockedTuning();
    (void)slot.GetFullTuningData();
    (void)slot.ToRecord().ToJson().dump();
}

void ReadNotifications(const std::string& text) {
    // The first callback supplies the stored text and the second drops whatever the center wants
    // to save.
    platform::notifications::LocalNotificationCenter center({[&] { return text; }, [](const std::string&) {}}, nullptr);
    center.Initialize("channel", "Channel", "reminders");
    // A fixed time keeps a run repeatable for the same input.
    center.Update(engine::json::DateTime(2026, 12, 27, 12, 0, 0));
}

// Each item the model lists must be found again by its own ID, and a price it reports must be
// finite. An item without a soft-currency price is accepted.
void ReadTuningPrices(const std::string& text) {
    gameplay::cars::TuningDataModel model(std::make_shared<core::config::CurrencyConfigList>(), text);
    float price = 0.0f;
    for (const auto& item : model.GetStoreTuningData()) {
        if (model.FindStoreTuningData(item.ID()) == nullptr) __builtin_trap();
        if (item.TryGetPrice(CurrencyType::SoftCurrency, price) && !std::isfinite(price)) __builtin_trap();
    }
}

// The default date is the fallback for text that is no date.
void ReadDate(const std::string& text) {
    core::Data data(engine::store::PreferenceStore::OpenInMemory());
    data.SetString("LastLoginDate", text);
    (void)data.GetObject("LastLoginDate", engine::json::DateTime());
}

}  // namespace

// The selector is the first byte modulo 6, so byte 7 gives 1 and reads game stats. An empty input
// has no selector and is skipped, while a single byte still tests its reader with an empty value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::QuietLogs();
    if (size < 1) return 0;
    const std::string value(reinterpret_cast<const char*>(bytes + 1), size - 1);
    switch (bytes[0] % 6) {
        case 0: ReadBalance(value); break;
        case 1: ReadGameStats(value); break;
        case 2: ReadCarSlot(value); break;
        case 3: ReadNotifications(value); break;
        case 4: ReadTuningPrices(value); break;
        default: ReadDate(value); break;
    }
    return 0;
}
