#pragma once

#include "gameplay/match/BaseGameModeConfig.h"

namespace menu::common {

// The menu scene's own current mode: while the menu is loaded it is
// GameModeModel::GameModeConfig, and the quests recognise the menu by its id.
class MainMenuGameModeConfig final : public gameplay::match::BaseGameModeConfig {
public:
    static constexpr const char* kId = "menu";
    MainMenuGameModeConfig();
};

}  // namespace menu::common
