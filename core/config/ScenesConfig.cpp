/*
 * Resolves a mode id from GameModesInfo alone, never MainMenuGameModes; the returned reference
 * lives no longer than this config.
 */
#include "core/config/ScenesConfig.h"

namespace core::config {

const std::string& ScenesConfig::SceneNameForMode(std::string_view modeId) const {
    for (const GameModeInfoConfig& mode : GameModesInfo) {
        for (const SubModeInfo& subMode : mode.SubModes) {
            if (subMode.ID == modeId) return subMode.SceneName;
        }
    }
    return MainMenuSceneName;
}

}  // namespace core::config
