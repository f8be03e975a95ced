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

namespace modes::deathskip {

// Death skip's part of a match scene, next to the scene's GameModeInstaller: the settings
// (the "DeathSkip" member of config/modes/<"config">.json), the bar (the object named by
// "skipView", a DamagingObjectView), the model, the bar's controller and the bot factory.
// Refused, logged with the field's name and nothing registered: a range with Min above
// Max, a non-positive check interval, a negative value, no bar.
class DeathSkipGameModeInstaller : public core::scopes::BaseInstaller {
public:
    explicit DeathSkipGameModeInstaller(engine::world::WorldServices& services) : services_(&services) {}

    void ReadFields(const nlohmann::json& fields);
    void Inject(engine::di::ContainerBuilder& builder) override;

private:
    engine::world::WorldServices* services_;
    std::string config_;
    std::string skipView_;
};

// Registers "DeathSkipGameModeInstaller"; the bar is a "DamagingObjectView" (Mine arena's).
void RegisterDeathSkipComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services);

}  // namespace modes::deathskip
