#pragma once

#include "engine/di/ContainerBuilder.h"

namespace gameplay::match {

// The global scope's mode catalogue: GameModeModel from "menu_game_modes_selector" and the
// eager save controller of its unlocks.
struct GameModeCatalogueInstaller {
    static void InstallGlobal(engine::di::ContainerBuilder& builder);
};

}  // namespace gameplay::match
