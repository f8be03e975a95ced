#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/di/ContainerBuilder.h"
#include "engine/json/JsonRead.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/world/PhysicsScene.h"
#include "engine/world/WorldServices.h"

namespace engine::scene {
class SceneManager;
}

namespace modes::tiles {

class BombRootView;

// What Hunter and Prey share in their scene scope: the bomb pool and its factory (blasts
// reach the physics, the scene's navmesh when there is one, and the scene), the shooter
// factory, the standing tiles, the prey bots as the mode's bots and the broken tiles' fall
// controller. Needs the level installer's ExplodableTilesRootView and an
// ITileDestructionConfig.
void RegisterTileMode(engine::di::ContainerBuilder& builder, engine::world::PhysicsScene* physics,
                      engine::scene::SceneManager& scene, BombRootView* bombRoot);

// A tile mode's own settings: the `section` member of config/modes/<id>.json read by
// `Config::FromJson` with the scene's layer names (an empty object when the file or the
// member is missing, so every field keeps its default and the mode's checks report it).
template <typename Config>
std::shared_ptr<Config> ReadTileModeConfig(engine::world::WorldServices& services, const std::string& id,
                                           std::string_view section, std::vector<std::string>& problems) {
    engine::world::PhysicsScene* physics = services.Physics();
    const auto layers = [physics](std::string_view name) { return physics != nullptr ? physics->NameToLayer(name) : -1; };
    const engine::json::ParseResult file = engine::json::ReadFile(services.AssetsRoot() / "config" / "modes" / (id + ".json"));
    const engine::json::Json* json = file.Ok() ? engine::json::FindMember(file.value, section) : nullptr;
    return std::make_shared<Config>(Config::FromJson(json ? *json : engine::json::Json::object(), layers, problems));
}

// A tile mode's two scene installers under their component names: the mode installer (over
// the world services) and its game-over installer, each reading its fields.
template <typename ModeInstaller, typename GameOverInstaller>
void RegisterTileModeInstallers(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services,
                                const std::string& modeName, const std::string& gameOverName) {
    registry.Register(modeName, [&services](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                    -> engine::scene::Component& {
        auto& installer = owner.AddComponent<ModeInstaller>(services);
        installer.ReadFields(fields);
        return installer;
    });
    registry.Register(gameOverName, [](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                        -> engine::scene::Component& {
        auto& installer = owner.AddComponent<GameOverInstaller>();
        installer.ReadFields(fields);
        return installer;
    });
}

}  // namespace modes::tiles
