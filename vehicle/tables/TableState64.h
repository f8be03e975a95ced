#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "vehicle/tables/TableId.h"

namespace vehicle::tables {

// Argument error with the name of the offending parameter ("data", "index").
class TableArgumentError : public std::invalid_argument {
public:
    TableArgumentError(const std::string& message, std::string parameter)
        : std::invalid_argument(message), parameter_(std::move(parameter)) {}
    const std::string& Parameter() const { return parameter_; }

private:
    std::string parameter_;
};

// Unlock mask of one table: bit i set = row i unlocked. Text form: the id followed
// directly by the signed decimal mask ("AbCdEf12" "-9223372036854775808").
class TableState64 {
public:
    static constexpr int kMaxRows = 64;

    TableState64() = default;
    explicit TableState64(TableId id, std::int64_t mask = 0) : id_(std::move(id)), stateMask_(mask) {}

    // Raises TableArgumentError ("data"): "Invalid data format", "Invalid TableId format"
    // or "Invalid mask format".
    static TableState64 Parse(std::string_view text);
    static bool TryParse(std::string_view text, TableState64& state);

    // Raise TableArgumentError ("index") outside 0..63.
    void Add(int index, bool state);
    bool Get(int index) const;

    const TableId& Id() const { return id_; }
    std::int64_t Mask() const { return stateMask_; }
    std::string ToString() const;

    bool operator==(const TableState64&) const = default;

private:
    TableId id_;
    std::int64_t stateMask_ = 0;
};

}  // namespace vehicle::tables
