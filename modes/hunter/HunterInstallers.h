#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "gameplay/match/BaseGameModeInstaller.h"
#include "gameplay/match/GameOverInstaller.h"

namespace engine::scene {
class ComponentRegistry;
}

namespace modes::hunter {

// The Hunter match scene's mode installer: the base match pieces over the mode
// configuration (config/modes/<"config">.json), the Hunter settings (its "Hunter" member),
// the bomb pool under the object named by "bombRoot", the tiles model, the prey bots, the
// hunter's creation and per-frame driving, the broken tiles' fall, and the interface named
// by "ui". Results are reported without an elimination progress. A broken configuration is
// logged with the field's name and nothing of Hunter is registered.
class HunterGameModeInstaller final : public gameplay::match::BaseGameModeInstaller {
public:
    using BaseGameModeInstaller::BaseGameModeInstaller;

    void ReadFields(const nlohmann::json& fields);
    void Inject(engine::di::ContainerBuilder& builder) override;

protected:
    void RegisterAnalytics(engine::di::ContainerBuilder& builder) override;

private:
    std::string config_;
    std::string bombRoot_;
    std::string ui_;
};

// Hunter's match end: HunterGameOverController in place of the default one.
class HunterGameOverInstaller final : public gameplay::match::GameOverInstaller {
protected:
    void RegisterGameOverController(engine::di::ContainerBuilder& builder) override;
};

// Registers "HunterGameModeInstaller", "HunterGameOverInstaller", "HunterPlayerView",
// "HunterUiView" and "HunterCrosshairView".
void RegisterHunterComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services);

}  // namespace modes::hunter
