/*
 * Converts a slot record to JSON and back; the member names are the save format, so both
 * directions must use the same spelling or saved values fall back to defaults.
 */
#include "gameplay/cars/CarSlotRecord.h"

namespace gameplay::cars {

engine::json::Json CarSlotRecord::ToJson() const {
    engine::json::Json json = engine::json::Json::object();
    json["_assignedCarId"] = AssignedCarId;
    json["_isUnlocked"] = IsUnlocked;
    json["_isCarPurchased"] = IsCarPurchased;
    json["ID"] = ID;
    json["UnlockedTuning"] = UnlockedTuning;
    json["EquippedTuning"] = EquippedTuning;
    return json;
}

CarSlotRecord CarSlotRecord::FromJson(const engine::json::Json& json, const CarSlotRecord& fallback) {
    // JSON null, as passed for a missing key, ends here.
    if (!json.is_object()) return fallback;
    CarSlotRecord record;
    // Each member falls back on its own: an object holding only _assignedCarId 3, read over an
    // unlocked fallback, gives car 3 in an unlocked slot.
    record.AssignedCarId = engine::json::ReadInt(json, "_assignedCarId", fallback.AssignedCarId);
    record.IsUnlocked = engine::json::ReadBool(json, "_isUnlocked", fallback.IsUnlocked);
    record.IsCarPurchased = engine::json::ReadBool(json, "_isCarPurchased", fallback.IsCarPurchased);
    record.ID = engine::json::ReadString(json, "ID", fallback.ID);
    record.UnlockedTuning = engine::json::ReadString(json, "UnlockedTuning", fallback.UnlockedTuning);
    record.EquippedTuning = engine::json::ReadString(json, "EquippedTuning", fallback.EquippedTuning);
    return record;
}

}  // namespace gameplay::cars
