/*
 * Fills the inherited mode fields with the menu's id, name and scene.
 */
#include "menu/common/MainMenuGameModeConfig.h"

namespace menu::common {

MainMenuGameModeConfig::MainMenuGameModeConfig() {
    ID = kId;
    Name = "Main menu";
    SceneName = "menu";
}

}  // namespace menu::common
