#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/config/GameModeInfoConfig.h"

namespace core::config {

struct ScenesConfig {
    // Loaded by the scene switch; compared with the active scene's name.
    std::string MainMenuSceneName = "menu";
    // Every match mode of the game.
    std::vector<GameModeInfoConfig> GameModesInfo;
    // Modes meant for the menu's selector; the catalogue decides what the menu shows.
    std::vector<GameModeInfoConfig> MainMenuGameModes;

    // The scene of the first sub-mode with that id, walking the modes and their sub-modes
    // in order; the menu scene when none carries it.
    const std::string& SceneNameForMode(std::string_view modeId) const;
};

}  // namespace core::config
