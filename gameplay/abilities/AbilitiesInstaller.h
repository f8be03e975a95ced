#pragma once

#include "engine/di/ContainerBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/WorldServices.h"

namespace gameplay::abilities {

// Registers the player's car abilities in a match scene (the player's installer calls it):
// the abilities factory the player's car takes, the tank gun with its camera aim and blast
// effects, the abilities' HUD (crosshair, nitro bar, touch controls, also the input HUD the
// input controllers show) and the nitro refill for an ad.
class AbilitiesInstaller {
public:
    static void InstallPlayerAbilities(engine::di::ContainerBuilder& builder, engine::world::WorldServices& services,
                                       engine::scene::SceneManager& scene);
};

}  // namespace gameplay::abilities
