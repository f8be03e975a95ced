/*
 * Connects type names used in scene files to factories that add the matching component to its
 * owner object. Each factory builds the component, then lets it read its JSON fields if it has any
 * to read.
 */
#include "gameplay/match/MatchComponents.h"

#include "engine/scene/GameObject.h"
#include "gameplay/match/BaseGameModeInstaller.h"
#include "gameplay/match/FinishZoneView.h"
#include "gameplay/match/GameOverInstaller.h"
#include "gameplay/match/GeneralGameInstaller.h"
#include "gameplay/match/MusicPlayer.h"
#include "gameplay/match/SpawnPointRootView.h"
#include "gameplay/match/TriggerZonesListView.h"

namespace gameplay::match {

namespace {

template <typename T, typename... Args>
void Add(engine::scene::ComponentRegistry& registry, const char* name, Args&... args) {
    // The extra arguments are captured by reference, so each component created later gets the
    // caller's own object, not a copy.
    registry.Register(name, [&args...](engine::scene::GameObject& owner, const nlohmann::json& fields) -> engine::scene::Component& {
        T& component = owner.AddComponent<T>(args...);
        // Decided at compile time for the concrete type T. That lets types without ReadFields
        // register too, and makes FinishZoneGameOverInstaller use its own ReadFields although the
        // method is not virtual.
        if constexpr (requires { component.ReadFields(fields); }) component.ReadFields(fields);
        return component;
    });
}

}  // namespace

void RegisterMatchComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services) {
    Add<GeneralGameInstaller>(registry, "GeneralGameInstaller", services);
    Add<BaseGameModeInstaller>(registry, "GameModeInstaller", services);
    Add<GameOverInstaller>(registry, "GameOverInstaller");
    Add<FinishZoneGameOverInstaller>(registry, "FinishZoneGameOverInstaller");
    Add<SpawnPointRootView>(registry, "SpawnPointRootView");
    Add<TriggerZoneView>(registry, "TriggerZoneView", services);
    Add<TriggerZonesListView>(registry, "TriggerZonesListView");
    Add<FinishZoneView>(registry, "FinishZoneView", services);
    Add<MusicPlayer>(registry, "MusicPlayer");
}

}  // namespace gameplay::match
