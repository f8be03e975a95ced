#pragma once

#include <nlohmann/json.hpp>

#include "engine/json/JsonRead.h"

// Declares the JSON form of a saved record for the ordered JSON type, so its members are
// written in the listed order (nlohmann's own macros only cover the sorted type). Reading
// leaves a missing member at the record's default; a member of the wrong type throws,
// which the typed readers turn into the caller's default. Use at namespace scope, next to
// the record.
#define CP_JSON_RECORD(Type, ...)                                                                        \
    inline void to_json(::engine::json::Json& nlohmann_json_j, const Type& nlohmann_json_t) {          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                         \
    }                                                                                                    \
    inline void from_json(const ::engine::json::Json& nlohmann_json_j, Type& nlohmann_json_t) {        \
        const Type nlohmann_json_default_obj{};                                                          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))          \
    }
