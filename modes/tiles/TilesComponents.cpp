/*
 * Ties component names to functions that add the matching component to an object. The views go
 * through Add, which ignores the fields, while HunterLevelInstaller has its own function because
 * it reads its level name from them.
 */
#include "modes/tiles/TilesComponents.h"

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "gameplay/car/BaseCooldownView.h"
#include "gameplay/car/DestructionView.h"
#include "modes/tiles/ExplodableTilesRootView.h"
#include "modes/tiles/HunterBombView.h"
#include "modes/tiles/HunterLevelInstaller.h"

namespace modes::tiles {

namespace {

// For components built without arguments. The owner holds the new component and the caller gets a
// reference to it.
template <typename T>
void Add(engine::scene::ComponentRegistry& registry, const char* name) {
    registry.Register(name, [](engine::scene::GameObject& owner, const nlohmann::json&) -> engine::scene::Component& {
        return owner.AddComponent<T>();
    });
}

}  // namespace

void RegisterTilesComponents(engine::scene::ComponentRegistry& registry) {
    Add<ExplodableTilesRootView>(registry, "ExplodableTilesRootView");
    Add<ExplodableTileView>(registry, "ExplodableTileView");
    Add<HunterBombView>(registry, "HunterBombView");
    Add<BombRootView>(registry, "BombRootView");
    Add<BombShooterView>(registry, "BombShooterView");
    Add<gameplay::car::DestructionView>(registry, "DestructionView");
    // The registered name differs from the class name, and scene data must use the registered one.
    Add<gameplay::car::BaseCooldownView>(registry, "CooldownBarView");
    registry.Register("HunterLevelInstaller", [](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                                  -> engine::scene::Component& {
        auto& installer = owner.AddComponent<HunterLevelInstaller>();
        // The level name has to be set before Inject runs, since Inject instantiates the level by
        // it.
        installer.ReadFields(fields);
        return installer;
    });
}

}  // namespace modes::tiles
