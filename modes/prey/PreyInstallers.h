#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "gameplay/match/BaseGameModeInstaller.h"
#include "gameplay/match/GameOverInstaller.h"

namespace engine::scene {
class ComponentRegistry;
}

namespace modes::prey {

// The Prey match scene's mode installer: the base match pieces over the mode configuration
// (config/modes/<"config">.json), the Prey settings (its "Prey" member), the bomb pool
// under the object named by "bombRoot", the tiles model, the prey bots, the broken tiles'
// fall and the computer hunter. The human's car comes from the scene's player installer.
// A broken configuration is logged with the field's name and nothing of Prey is registered.
class PreyGameModeInstaller final : public gameplay::match::BaseGameModeInstaller {
public:
    using BaseGameModeInstaller::BaseGameModeInstaller;

    void ReadFields(const nlohmann::json& fields);
    void Inject(engine::di::ContainerBuilder& builder) override;

protected:
    // The revived car goes to a safe spot of the navmesh near where it fell.
    void RegisterResurrection(engine::di::ContainerBuilder& builder) override;

private:
    std::string config_;
    std::string bombRoot_;
};

// Prey's match end: PreyGameOverController in place of the default one.
class PreyGameOverInstaller final : public gameplay::match::GameOverInstaller {
protected:
    void RegisterGameOverController(engine::di::ContainerBuilder& builder) override;
};

// Registers "PreyGameModeInstaller", "PreyGameOverInstaller" and "HunterBotView".
void RegisterPreyComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services);

}  // namespace modes::prey
