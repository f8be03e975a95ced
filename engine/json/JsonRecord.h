#pragma once

#include <cmath>
#include <limits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/json/JsonRead.h"

namespace engine::json {

// One member of a saved record: missing keeps the record's default. A number that does not
// fit the member (1e30 for an int, 2.5 for a count, 1e300 for a float) throws like a member
// of the wrong type, where a plain conversion would wrap or be undefined.
template <typename T>
void ReadRecordMember(const Json& object, const char* name, T& member, const T& fallback) {
    if (!object.is_object()) throw std::invalid_argument("a record is a JSON object");
    const auto it = object.find(name);
    if (it == object.end()) {
        member = fallback;
        return;
    }
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (!it->is_number()) throw std::invalid_argument(std::string(name) + " is not a number");
        if constexpr (std::is_integral_v<T>) {
            if (it->is_number_float()) {
                const double value = it->template get<double>();
                if (!(value >= static_cast<double>(std::numeric_limits<T>::min()) &&
                      value <= static_cast<double>(std::numeric_limits<T>::max())) ||
                    value != std::trunc(value)) {
                    throw std::out_of_range(std::string(name) + " is not a whole number in range");
                }
                member = static_cast<T>(value);
                return;
            }
            if (it->is_number_unsigned() ? it->template get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                                         : (it->template get<std::int64_t>() < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                                            it->template get<std::int64_t>() > static_cast<std::int64_t>(std::numeric_limits<T>::max()))) {
                throw std::out_of_range(std::string(name) + " is out of range");
            }
        } else {
            const double value = it->template get<double>();
            if (!std::isfinite(value) || std::abs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
                throw std::out_of_range(std::string(name) + " is out of range");
            }
        }
    }
    member = it->template get<T>();
}

}  // namespace engine::json

#define CP_JSON_READ_RECORD_MEMBER(v1) \
    ::engine::json::ReadRecordMember(nlohmann_json_j, #v1, nlohmann_json_t.v1, nlohmann_json_default_obj.v1);

// Declares the JSON form of a saved record for the ordered JSON type, so its members are
// written in the listed order (nlohmann's own macros only cover the sorted type). Reading
// leaves a missing member at the record's default; a member of the wrong type or a number
// that does not fit it throws, which the typed readers turn into the caller's default. Use
// at namespace scope, next to the record.
#define CP_JSON_RECORD(Type, ...)                                                                        \
    inline void to_json(::engine::json::Json& nlohmann_json_j, const Type& nlohmann_json_t) {          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                         \
    }                                                                                                    \
    inline void from_json(const ::engine::json::Json& nlohmann_json_j, Type& nlohmann_json_t) {        \
        const Type nlohmann_json_default_obj{};                                                          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(CP_JSON_READ_RECORD_MEMBER, __VA_ARGS__))               \
    }
