// Save-store values as the models read them: JSON records through the typed readers, and
// the plain strings, numbers and date-times some keys hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/json/DateTime.h"
#include "engine/json/JsonRead.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::json;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto date = DateTime::TryParseIso(text)) {
        // What a date reads back as must read again as the same instant.
        const auto again = DateTime::TryParseIso(date->ToIsoString());
        if (!again || again->Ticks() != date->Ticks()) __builtin_trap();
    }
    const ParseResult parsed = Parse(text);
    if (!parsed.Ok()) return 0;
    const Json& value = parsed.value;
    for (const char* key : {"ID", "DayNumber", "Claimed", "Date", "Value", "Count", "Stages"}) {
        (void)ReadString(value, key);
        (void)ReadInt(value, key);
        (void)ReadInt64(value, key);
        (void)ReadFloat(value, key);
        (void)ReadDouble(value, key);
        (void)ReadBool(value, key);
        if (const Json* member = FindMember(value, key)) {
            (void)ReadAs<DateTime>(*member, DateTime());
            (void)ReadAs<std::vector<int>>(*member, {});
            (void)ReadAs<std::string>(*member, {});
        }
    }
    (void)value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return 0;
}
