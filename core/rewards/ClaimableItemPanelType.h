#pragma once

#include <optional>
#include <string_view>

namespace core::rewards {

// How large a panel a list gives a group of items (or a mode's entry in the mode selection):
// consecutive Small entries share a column, a Big entry has a panel of its own.
enum class ClaimableItemPanelType { None = 0, Small = 1, Big = 2 };

constexpr std::optional<ClaimableItemPanelType> ClaimableItemPanelTypeFromName(std::string_view name) {
    if (name == "None") return ClaimableItemPanelType::None;
    if (name == "Small") return ClaimableItemPanelType::Small;
    if (name == "Big") return ClaimableItemPanelType::Big;
    return std::nullopt;
}

}  // namespace core::rewards
