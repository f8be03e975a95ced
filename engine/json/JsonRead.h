#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::json {

// Saved and designer JSON keeps its member order.
using Json = nlohmann::ordered_json;

// The member `key` of `object`, or null when `object` is not an object or lacks it.
const Json* FindMember(const Json& object, std::string_view key);

// Typed member reads that never throw: a missing member, another JSON type or a number
// outside the result's range gives `fallback`.
std::string ReadString(const Json& object, std::string_view key, std::string fallback = {});
std::int32_t ReadInt(const Json& object, std::string_view key, std::int32_t fallback = 0);
std::int64_t ReadInt64(const Json& object, std::string_view key, std::int64_t fallback = 0);
// Any finite JSON number; float reads also refuse values beyond the float range.
float ReadFloat(const Json& object, std::string_view key, float fallback = 0.0f);
double ReadDouble(const Json& object, std::string_view key, double fallback = 0.0);
bool ReadBool(const Json& object, std::string_view key, bool fallback = false);

// Converts with the value's from_json; any failure gives `fallback`.
template <typename T>
T ReadAs(const Json& value, T fallback) {
    try {
        return value.get<T>();
    } catch (const std::exception&) {
        return fallback;
    }
}

struct ParseResult {
    Json value;         // null when the text did not parse
    std::string error;  // empty on success

    bool Ok() const { return error.empty(); }
};

// Parses one JSON document; the error text gives the parser's position and reason.
ParseResult Parse(std::string_view text);
// Reads and parses a file; errors name the path.
ParseResult ReadFile(const std::filesystem::path& path);

}  // namespace engine::json
