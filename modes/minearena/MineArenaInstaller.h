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

namespace modes::minearena {

// Mine arena's part of a match scene, next to the scene's GameModeInstaller: the settings
// (the "MineArena" member of config/modes/<"config">.json), the arena view (the object
// named by "arena", its mines below it), the bot factory and the mines' controller.
// Refused, logged with the field's name and nothing registered: a PathUpdateFrames below
// 1, a negative setting, no arena.
class MineArenaInstaller : public core::scopes::BaseInstaller {
public:
    explicit MineArenaInstaller(engine::world::WorldServices& services) : services_(&services) {}

    void ReadFields(const nlohmann::json& fields);
    void Inject(engine::di::ContainerBuilder& builder) override;

private:
    engine::world::WorldServices* services_;
    std::string config_;
    std::string arena_;
};

// Registers "MineArenaInstaller", "MineArenaView" and "DamagingObjectView" (the mines'
// and Death skip's bar).
void RegisterMineArenaComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services);

}  // namespace modes::minearena
