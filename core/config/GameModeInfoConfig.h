#pragma once

#include <string>
#include <vector>

#include "core/localization/LocalizedString.h"
#include "core/rewards/ClaimableItemPanelType.h"

namespace core::config {

// One playable variant of a match mode, as the menu starts it.
struct SubModeInfo {
    SubModeInfo() = default;
    SubModeInfo(std::string id, std::string sceneName) : ID(std::move(id)), SceneName(std::move(sceneName)) {}

    std::string ID;
    std::string SceneName;
    // The option's label where the player picks between two variants.
    localization::LocalizedString Name;
    bool SelectCar = true;
};

// One match mode of the catalogue as the menu shows it, with its sub-modes (most modes
// have one; the first one's ID names the mode).
struct GameModeInfoConfig {
    GameModeInfoConfig() = default;
    GameModeInfoConfig(std::vector<SubModeInfo> subModes) : SubModes(std::move(subModes)) {}  // NOLINT: list-initialised

    std::vector<SubModeInfo> SubModes;
    localization::LocalizedString Name;
    localization::LocalizedString Description;
    // Asset id of the mode's icon.
    std::string GameModeIcon;
    rewards::ClaimableItemPanelType PanelType = rewards::ClaimableItemPanelType::Small;

    static constexpr const char* kUnsupportedPanelTypeMessage = "You are adding a game mode panel of unsupported type.";

    // The id of the first sub-mode, which names the mode in the catalogue; empty if none.
    const std::string& ID() const {
        static const std::string kNone;
        return SubModes.empty() ? kNone : SubModes.front().ID;
    }
};

}  // namespace core::config
