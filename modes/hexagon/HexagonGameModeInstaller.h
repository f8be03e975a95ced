#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "gameplay/match/BaseGameModeInstaller.h"

namespace engine::scene {
class ComponentRegistry;
}
namespace engine::tween {
class TweenManager;
}

namespace modes::hexagon {

// The Hexagon match scene's mode installer: the base match pieces over the mode
// configuration (config/modes/<"config">.json), the Hexagon settings (its "Hexagon"
// member), the level (the object named by "level"), the model, the round controller, the
// Hexagon bots and the revive on a standing tile. A broken configuration or a level
// without rings is logged with the field's name and nothing of Hexagon is registered.
class HexagonGameModeInstaller final : public gameplay::match::BaseGameModeInstaller {
public:
    HexagonGameModeInstaller(engine::world::WorldServices& services, engine::tween::TweenManager& tweens)
        : BaseGameModeInstaller(services), tweens_(&tweens) {}

    void ReadFields(const nlohmann::json& fields);
    void Inject(engine::di::ContainerBuilder& builder) override;

protected:
    void RegisterResurrection(engine::di::ContainerBuilder& builder) override;

private:
    class HexagonLevelView* Level() const;

    engine::tween::TweenManager* tweens_;
    std::string config_;
    std::string level_;
};

// Registers "HexagonGameModeInstaller", "HexagonLevelView" and "HexagonTileView".
void RegisterHexagonComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services,
                               engine::tween::TweenManager& tweens);

}  // namespace modes::hexagon
