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

namespace modes::hotpotato {

// Hot potato's part of a match scene, next to the scene's GameModeInstaller: the settings
// (the "HotPotato" member of config/modes/<"config">.json), the bot factory, the
// participants model (as itself and as PlayersModel), the fuse controller and the marker
// (the object named by "marker"). Refused, logged with the field's name and nothing
// registered: MapSize missing or negative, or no marker.
class HotPotatoInstaller : public core::scopes::BaseInstaller {
public:
    explicit HotPotatoInstaller(engine::world::WorldServices& services) : services_(&services) {}

    void ReadFields(const nlohmann::json& fields);
    void Inject(engine::di::ContainerBuilder& builder) override;

private:
    engine::world::WorldServices* services_;
    std::string config_;
    std::string marker_;
};

// Registers "HotPotatoInstaller" and "HotPotatoView".
void RegisterHotPotatoComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services);

}  // namespace modes::hotpotato
