#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/scopes/BaseInstaller.h"

namespace engine::scene {
class ComponentRegistry;
}
namespace engine::world {
class WorldServices;
}

namespace modes::colortiles {

// Colour tiles' part of a match scene, next to the scene's GameModeInstaller: the settings
// (the "ColorTiles" member of config/modes/<"config">.json), the tile field (the object
// named by "tilesRoot"), the model, the round controller (registered as itself and its
// interfaces, so the scope drives it), the revive that restarts the round and the bot
// factory; the HUD's colour panel comes from the object named by "hud" (ColorTilesHudView)
// and the countdown bar from the match HUD, both optional. Refused, logged with the field's name and nothing registered: a first RoundId
// other than 0, a ColorsCount below 1, no colours, no tiles, bots not on "Line" steering.
class ColorTilesGameModeInstaller : public core::scopes::BaseInstaller {
public:
    explicit ColorTilesGameModeInstaller(engine::world::WorldServices& services) : services_(&services) {}

    void ReadFields(const nlohmann::json& fields);
    void Inject(engine::di::ContainerBuilder& builder) override;

private:
    engine::world::WorldServices* services_;
    std::string config_;
    std::string tilesRoot_;
    std::string hud_;
};

// Registers "ColorTilesGameModeInstaller", "ColorTilesRootView", "ColorTilesHudView" and
// "ColorTileView".
void RegisterColorTilesComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services);

}  // namespace modes::colortiles
