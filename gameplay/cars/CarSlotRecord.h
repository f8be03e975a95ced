#pragma once

#include <cstdint>
#include <string>

#include "engine/json/JsonRead.h"

namespace gameplay::cars {

// The saved form of one car slot under "CarSlot_<ID>": exactly these members, in this order.
struct CarSlotRecord {
    std::int32_t AssignedCarId = -1;
    bool IsUnlocked = false;
    bool IsCarPurchased = false;
    std::string ID;
    std::string UnlockedTuning;
    std::string EquippedTuning;

    static std::string Key(std::string_view slotId) { return "CarSlot_" + std::string(slotId); }

    engine::json::Json ToJson() const;
    // Members that are missing or of another JSON type keep their value in `fallback`.
    static CarSlotRecord FromJson(const engine::json::Json& json, const CarSlotRecord& fallback);
};

}  // namespace gameplay::cars
