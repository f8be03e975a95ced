#pragma once

#include <string>
#include <vector>

namespace core::config {

// What the core reads of one sub-mode of a match mode: its id and scene. The mode
// catalogue's full mode configuration extends this.
struct SubModeInfo {
    std::string ID;
    std::string SceneName;
};

// One match mode of the catalogue with its sub-modes (most modes have one).
struct GameModeInfoConfig {
    std::vector<SubModeInfo> SubModes;

    // The id of the first sub-mode, which names the mode in the catalogue; empty if none.
    const std::string& ID() const {
        static const std::string kNone;
        return SubModes.empty() ? kNone : SubModes.front().ID;
    }
};

}  // namespace core::config
