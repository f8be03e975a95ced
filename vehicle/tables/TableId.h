#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace vehicle::tables {

// Stable 8-character id of a designer table, over a 64-symbol alphabet. Save data refers to
// tables by it, so ids are authored once and never made at run time.
class TableId {
public:
    static constexpr std::string_view Alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";
    static constexpr std::size_t Length = 8;
    static constexpr std::size_t AlphabetLength = 64;
    static constexpr std::uint8_t Mask = 63;

    TableId() = default;

    static bool IsIdValid(std::string_view text);
    static bool TryParse(std::string_view text, TableId& id);
    // Authoring tool: a fresh id from the given generator.
    static std::string Generate(std::mt19937_64& generator);

    bool IsEmpty() const { return value_.empty(); }
    bool IsValid() const { return IsIdValid(value_); }
    const std::string& Value() const { return value_; }
    // "Empty", "Invalid" or the id itself.
    std::string ToString() const;

    bool operator==(const TableId&) const = default;
    auto operator<=>(const TableId&) const = default;

private:
    explicit TableId(std::string value) : value_(std::move(value)) {}

    std::string value_;
};

}  // namespace vehicle::tables

template <>
struct std::hash<vehicle::tables::TableId> {
    std::size_t operator()(const vehicle::tables::TableId& id) const noexcept {
        return id.IsEmpty() ? 0 : std::hash<std::string>{}(id.Value());
    }
};
