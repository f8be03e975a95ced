/*
 * Upgrades saves that store cars by list position to saves that store them by slot.
 * MigrateCarOrder first moves the per-car keys from the old list's positions to the current ones,
 * with ReadOldCarSequence supplying the old list. MigrateCarsToCarSlots then turns each owned car
 * into a slot record. The order matters, because the second step reads position i as car i of the
 * current config.
 */
#include "gameplay/cars/CarSlotsMigration.h"

#include <algorithm>
#include <optional>
#include <string>

#include <spdlog/spdlog.h>

#include "core/config/Constants.h"
#include "engine/json/JsonRead.h"
#include "gameplay/cars/CarSlotRecord.h"

namespace gameplay::cars {

namespace {

std::string UnlockedCarKey(std::size_t i) { return "UnlockedCar_" + std::to_string(i); }
std::string CarTuningKey(std::size_t i) { return "CarTuning_" + std::to_string(i); }
std::string UnlockedTuningKey(std::size_t i) { return "UnlockedTuningTables_" + std::to_string(i); }

std::optional<std::string> ReadOptionalString(const core::Data& data, const std::string& key) {
    // Keeps a missing key apart from an empty value, so the move can reproduce a missing one by
    // deleting the key at the new position.
    if (!data.HasKey(key)) return std::nullopt;
    return data.GetString(key);
}

void WriteOptionalString(core::Data& data, const std::string& key, const std::optional<std::string>& value) {
    if (value) {
        data.SetString(key, *value);
    } else {
        data.DeleteKey(key);
    }
}

struct OldCarKeys {
    bool unlocked = false;
    std::optional<std::string> tuning;
    std::optional<std::string> unlockedTuning;
};

}  // namespace

void CarSlotsMigration::MigrateCarOrder(core::Data& data, const core::config::CarSelectionConfig& config,
                                        const std::vector<std::shared_ptr<core::config::CarConfig>>& oldCarSequence) {
    // The reorder may run only once: a second pass would treat positions that are already current
    // as old ones and mix the cars up.
    if (data.GetInt(kSaveVersionKey, 0) != 0) return;
    data.SetInt(kSaveVersionKey, SaveVersion);

    // Everything is read before anything is written, since old and new positions overlap. If the
    // old order is A, B and the new one B, A, writing B's data to position 0 at once would destroy
    // A's before it is read.
    std::vector<OldCarKeys> moved(config.CarConfigs.size());
    for (std::size_t i = 0; i < config.CarConfigs.size(); ++i) {
        const auto it = std::find(oldCarSequence.begin(), oldCarSequence.end(), config.CarConfigs[i]);
        // The null check matters because the old list may contain null entries, which a null
        // config car would match. A car absent from the old list keeps the defaults: locked and
        // without tuning.
        if (!config.CarConfigs[i] || it == oldCarSequence.end()) continue;
        const auto a = static_cast<std::size_t>(it - oldCarSequence.begin());
        moved[i] = {data.GetBool(UnlockedCarKey(a), false), ReadOptionalString(data, CarTuningKey(a)),
                    ReadOptionalString(data, UnlockedTuningKey(a))};
    }
    // The tuning keys move with the flags, so a moved car keeps its own tuning.
    for (std::size_t i = 0; i < moved.size(); ++i) {
        // Written for every current car, even a locked one. The slot migration skips cars without
        // this key, so this is also how a free car new to the list gets its slot.
        data.SetBool(UnlockedCarKey(i), moved[i].unlocked);
        WriteOptionalString(data, CarTuningKey(i), moved[i].tuning);
        WriteOptionalString(data, UnlockedTuningKey(i), moved[i].unlockedTuning);
    }
}

void CarSlotsMigration::MigrateCarsToCarSlots(core::Data& data, const core::config::CarSelectionConfig& config) {
    std::size_t regular = 0;
    std::size_t special = 0;
    const auto nextSpecialId = [&] {
        std::string id;
        // Takes the lowest free number, so existing special slots are not overwritten and no gap
        // appears at which loading would stop. With slot 0 taken, the first call gives 1.
        do {
            id = std::string(core::config::Constants::SPECIAL_SLOT_BASE_ID) + std::to_string(special++);
        } while (data.HasKey(CarSlotRecord::Key(id)));
        return id;
    };
    const auto nextRegularId = [&]() -> std::optional<std::string> {
        while (regular < config.SlotConfigs.size()) {
            // The counter moves on for taken slots as well, so each regular slot is considered
            // once, in config order.
            const std::string& id = config.SlotConfigs[regular++].SlotID;
            if (!data.HasKey(CarSlotRecord::Key(id))) return id;
        }
        return std::nullopt;
    };

    for (std::size_t i = 0; i < config.CarConfigs.size(); ++i) {
        const std::string unlockedKey = UnlockedCarKey(i);
        // No flag means nothing to convert, for example because an earlier run has already done
        // this car.
        if (!data.HasKey(unlockedKey)) continue;
        const auto& car = config.CarConfigs[i];
        if (car && (car->IsFree || data.GetBool(unlockedKey, false))) {
            const bool wantsSpecial = std::find(config.SpecialSlotCars.begin(), config.SpecialSlotCars.end(), car) !=
                                      config.SpecialSlotCars.end();
            // Regular slots are not used up by cars listed for special slots. Other cars move to a
            // special slot only when the regular ones run out, so no owned car is lost.
            std::optional<std::string> id = wantsSpecial ? std::nullopt : nextRegularId();
            if (!wantsSpecial && !id) {
                spdlog::warn("Save upgrade: no regular slot left for car {}; it goes into a special slot", car->ID);
            }
            if (!id) id = nextSpecialId();
            // The car index is the current position i. The slot is unlocked even if it is not a
            // free one, so the player can reach the car, and the car counts as not purchased.
            const CarSlotRecord record{static_cast<std::int32_t>(i), true, false, *id,
                                       data.GetString(UnlockedTuningKey(i)), data.GetString(CarTuningKey(i))};
            data.SetObject(CarSlotRecord::Key(*id), record.ToJson());
        }
        // Also reached for locked cars. Removing the flag is what makes a later run skip this
        // position.
        data.DeleteKey(unlockedKey);
        data.DeleteKey(CarTuningKey(i));
    }
    data.Save();
}

std::vector<std::shared_ptr<core::config::CarConfig>> CarSlotsMigration::ReadOldCarSequence(
    const std::filesystem::path& path, const core::config::CarSelectionConfig& config) {
    const engine::json::ParseResult parsed = engine::json::ReadFile(path);
    const engine::json::Json* ids = parsed.Ok() ? engine::json::FindMember(parsed.value, "Cars") : nullptr;
    if (!ids || !ids->is_array()) {
        spdlog::error("Save upgrade: {} holds no \"Cars\" list ({}); the current car order is used", path.string(),
                      parsed.error);
        // With the current order as the old one, every car maps to its own position and its keys
        // keep their values.
        return config.CarConfigs;
    }
    std::vector<std::shared_ptr<core::config::CarConfig>> sequence;
    for (const auto& id : *ids) {
        const std::string text = id.is_string() ? id.get<std::string>() : std::string();
        // An unknown car stays in the list as null, because positions are what the old keys count
        // by: dropping the second of three ids would shift the third from 2 to 1 and give it the
        // wrong data.
        sequence.push_back(config.FindCar(text));
        if (!sequence.back()) spdlog::warn("Save upgrade: old car \"{}\" is no current car", text);
    }
    return sequence;
}

}  // namespace gameplay::cars
