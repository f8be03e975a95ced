/*
 * Checks, parses and draws table ids, accepting a text only when it has exactly 8 characters, all
 * from the alphabet.
 */
#include "vehicle/tables/TableId.h"

namespace vehicle::tables {

bool TableId::IsIdValid(std::string_view text) {
    if (text.size() != Length) return false;
    for (char c : text) {
        if (Alphabet.find(c) == std::string_view::npos) return false;
    }
    return true;
}

bool TableId::TryParse(std::string_view text, TableId& id) {
    if (!IsIdValid(text)) {
        id = TableId();
        return false;
    }
    id = TableId(std::string(text));
    return true;
}

std::string TableId::Generate(std::mt19937_64& generator) {
    const std::uint64_t bits = generator();
    std::string text(Length, '0');
    for (std::size_t i = 0; i < Length; ++i) {
        // Each character uses the low six bits of its own byte: 74 & 63 = 10 picks "A".
        text[i] = Alphabet[(bits >> (8 * i)) & Mask];
    }
    return text;
}

std::string TableId::ToString() const {
    if (IsEmpty()) return "Empty";
    if (!IsValid()) return "Invalid";
    return value_;
}

}  // namespace vehicle::tables
