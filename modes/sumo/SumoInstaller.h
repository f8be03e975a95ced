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

namespace modes::sumo {

// Sumo's part of a match scene, next to the scene's GameModeInstaller: the Sumo settings
// (the "Sumo" member of config/modes/<"config">.json), the level and zone views (objects
// named by "level" and "safeZone"), the model, the round cycle, the zone's eliminations, the
// HUD's prompts and round bar (the SumoHudView on the object named by "sumoHud"), the revive
// into the zone and the Sumo bot factory. A configuration without rounds or a level without zone points is
// refused: logged with the field's name, and nothing of Sumo is registered.
class SumoInstaller : public core::scopes::BaseInstaller {
public:
    explicit SumoInstaller(engine::world::WorldServices& services) : services_(&services) {}

    void ReadFields(const nlohmann::json& fields);
    void Inject(engine::di::ContainerBuilder& builder) override;

private:
    engine::world::WorldServices* services_;
    std::string config_;
    std::string level_;
    std::string safeZone_;
    std::string sumoHud_;
};

// Registers "SumoInstaller", "SumoLevelView", "SafeZoneView" and "SumoHudView" for scene files.
void RegisterSumoComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services);

}  // namespace modes::sumo
