/*
 * Turns JSON text or files into values and reads typed members out of them, with bad data answered
 * by a fallback or an error string. The typed readers look a member up through FindMember and pass
 * the pointer, null when there is no such member, to a check of type and range. ReadFile loads the
 * whole text and hands it to Parse, where parser exceptions become error text.
 */
#include "engine/json/JsonRead.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine::json {
namespace {

template <typename Int>
std::optional<Int> IntegerOf(const Json* value) {
    if (value == nullptr) return std::nullopt;
    // Unsigned values go first because is_number_integer() is true for them too, and one above the
    // int64 maximum would turn negative in the signed branch. For int32, 3000000000 fails the
    // limit here and gives nullopt.
    if (value->is_number_unsigned()) {
        const auto v = value->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return std::nullopt;
        return static_cast<Int>(v);
    }
    if (value->is_number_integer()) {
        const auto v = value->get<std::int64_t>();
        if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return std::nullopt;
        return static_cast<Int>(v);
    }
    // Numbers stored as floating point end here, so 2.0 is refused as an integer just like 2.5.
    return std::nullopt;
}

std::optional<double> NumberOf(const Json* value) {
    if (value == nullptr || !value->is_number()) return std::nullopt;
    const double v = value->get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

const Json* FindMember(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    // The pointer refers into `object`; the ordered type keeps its members in a vector, so adding
    // or erasing members can invalidate it.
    return it == object.end() ? nullptr : &*it;
}

std::string ReadString(const Json& object, std::string_view key, std::string fallback) {
    const Json* value = FindMember(object, key);
    if (value == nullptr || !value->is_string()) return fallback;
    return value->get<std::string>();
}

std::int32_t ReadInt(const Json& object, std::string_view key, std::int32_t fallback) {
    return IntegerOf<std::int32_t>(FindMember(object, key)).value_or(fallback);
}

std::int64_t ReadInt64(const Json& object, std::string_view key, std::int64_t fallback) {
    return IntegerOf<std::int64_t>(FindMember(object, key)).value_or(fallback);
}

float ReadFloat(const Json& object, std::string_view key, float fallback) {
    const std::optional<double> v = NumberOf(FindMember(object, key));
    if (!v || std::abs(*v) > static_cast<double>(std::numeric_limits<float>::max())) return fallback;
    return static_cast<float>(*v);
}

double ReadDouble(const Json& object, std::string_view key, double fallback) {
    return NumberOf(FindMember(object, key)).value_or(fallback);
}

bool ReadBool(const Json& object, std::string_view key, bool fallback) {
    const Json* value = FindMember(object, key);
    if (value == nullptr || !value->is_boolean()) return fallback;
    return value->get<bool>();
}

ParseResult Parse(std::string_view text) {
    ParseResult result;
    try {
        result.value = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        result.value = nullptr;
        result.error = e.what();
    }
    return result;
}

ParseResult ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, "cannot open JSON file " + path.string()};
    std::ostringstream content;
    // An empty file leaves `content` empty, and Parse then reports it as a syntax error.
    content << in.rdbuf();
    if (in.bad()) return {nullptr, "cannot read JSON file " + path.string()};
    ParseResult result = Parse(content.str());
    if (!result.Ok()) result.error = "JSON file " + path.string() + ": " + result.error;
    return result;
}

}  // namespace engine::json
