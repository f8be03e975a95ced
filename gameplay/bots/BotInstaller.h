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

namespace gameplay::bots {

// The bots of a match scene. Registers the scene's bot car pool (config/bots/<"pool">),
// the mode's bot driving (the "BotLogicConfig" of config/modes/<"modeConfig">), the
// scene's navmesh (baked from the level's static colliders, updated every frame), the base
// bot factory and BotsController, which is created at the end of the scope build so the
// bots exist before the first initialise. A mode installer may register its own
// BotFactory; without one the bots are plain and wait for targets.
class BotInstaller : public core::scopes::BaseInstaller {
public:
    explicit BotInstaller(engine::world::WorldServices& services) : services_(&services) {}

    void ReadFields(const nlohmann::json& fields);
    void Inject(engine::di::ContainerBuilder& builder) override;

private:
    engine::world::WorldServices* services_;
    std::string pool_;
    std::string modeConfig_;
};

// Registers "BotInstaller" for scene files; `services` must outlive the scenes.
void RegisterBotComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services);

}  // namespace gameplay::bots
