#pragma once

#include "gameplay/match/BaseGameModeInstaller.h"

namespace engine::scene {
class ComponentRegistry;
}

namespace modes::polygon {

// The Polygon mode's installer: a test ground of ramps, slopes and obstacles with the base
// mode registrations only (no entry point; the plain bots come from the bot installer).
class PolygonGameModeInstaller final : public gameplay::match::BaseGameModeInstaller {
public:
    using BaseGameModeInstaller::BaseGameModeInstaller;
};

// Registers "PolygonGameModeInstaller" for scene files.
void RegisterPolygonComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services);

}  // namespace modes::polygon
