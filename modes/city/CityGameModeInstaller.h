#pragma once

#include "gameplay/match/BaseGameModeInstaller.h"

namespace engine::scene {
class ComponentRegistry;
}

namespace modes::city {

// The City mode's installer: the base mode registrations and an entry point without
// controllers; the match analytics report play time and a result without progress, as a
// free drive has no eliminations to count. The plain bots come from the bot installer.
class CityGameModeInstaller final : public gameplay::match::BaseGameModeInstaller {
public:
    using BaseGameModeInstaller::BaseGameModeInstaller;

    void Inject(engine::di::ContainerBuilder& builder) override;

protected:
    void RegisterAnalytics(engine::di::ContainerBuilder& builder) override;
};

// Registers "CityGameModeInstaller" for scene files.
void RegisterCityComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services);

}  // namespace modes::city
