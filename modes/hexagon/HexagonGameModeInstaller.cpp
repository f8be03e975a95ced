/*
 * Wires the Hexagon mode into the match scene's container. The scene loader's component factories,
 * registered at the end, create the installer and pass it its fields; Inject then loads the
 * settings, finds the level, lets the base installer register its pieces and adds the Hexagon ones
 * if no problem was found. The registrations are factories that the container calls later, so they
 * capture plain pointers to the level, physics and tweens, which must still exist by then.
 */
#include "modes/hexagon/HexagonGameModeInstaller.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/timers/TimerFactory.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/PhysicsScene.h"
#include "engine/world/WorldServices.h"
#include "gameplay/matchui/HudTimerSink.h"
#include "modes/hexagon/HexagonBotFactory.h"
#include "modes/hexagon/HexagonGameModeController.h"
#include "modes/hexagon/HexagonLevelView.h"
#include "modes/hexagon/HexagonResurrectionController.h"

namespace modes::hexagon {

using engine::di::Lifetime;
using engine::di::Resolver;

// Must run before Inject, which builds the settings path from config_ and looks up the scene
// object named by level_. A missing "level" falls back to "HexagonLevel".
void HexagonGameModeInstaller::ReadFields(const nlohmann::json& fields) {
    BaseGameModeInstaller::ReadFields(fields);
    config_ = fields.value("config", std::string());
    level_ = fields.value("level", std::string("HexagonLevel"));
}

// Null both when the scene has no such object and when the object lacks a HexagonLevelView, so
// callers need only one test.
HexagonLevelView* HexagonGameModeInstaller::Level() const {
    engine::scene::GameObject* object = Scene().Find(level_, true);
    return object != nullptr ? object->GetComponent<HexagonLevelView>() : nullptr;
}

// Without a level there are no tiles to revive on, so the base revive is registered instead.
void HexagonGameModeInstaller::RegisterResurrection(engine::di::ContainerBuilder& builder) {
    HexagonLevelView* level = Level();
    if (level == nullptr) {
        BaseGameModeInstaller::RegisterResurrection(builder);
        return;
    }
    engine::world::PhysicsScene* physics = Services().Physics();
    builder.Register<HexagonResurrectionController>(Lifetime::Singleton, [level, physics](Resolver& r) {
        return std::make_shared<HexagonResurrectionController>(
            r.Resolve<gameplay::match::ResurrectionModel>(), r.Resolve<core::participants::PlayersModel>(),
            r.Resolve<core::state::MatchStateModel>(), r.Resolve<const HexagonGameModeConfig>(), *level, physics,
            *r.Resolve<core::utilities::RandomSource>());
    }).As<gameplay::match::BaseResurrectionController>();
}

void HexagonGameModeInstaller::Inject(engine::di::ContainerBuilder& builder) {
    std::vector<std::string> problems;
    engine::world::PhysicsScene* physics = Services().Physics();
    const HexagonGameModeConfig::LayerLookup layers = [physics](std::string_view name) {
        // Without a physics scene each layer name maps to -1 instead of a layer index.
        return physics != nullptr ? physics->NameToLayer(name) : -1;
    };
    const engine::json::ParseResult file =
        engine::json::ReadFile(Services().AssetsRoot() / "config" / "modes" / (config_ + ".json"));
    // The pointer refers into file, which must stay in scope until FromJson is done. An unreadable
    // file or a missing member leads to an empty object, so FromJson still runs and checks the
    // defaults.
    const engine::json::Json* json = file.Ok() ? engine::json::FindMember(file.value, "Hexagon") : nullptr;
    auto config = std::make_shared<HexagonGameModeConfig>(
        HexagonGameModeConfig::FromJson(json ? *json : engine::json::Json::object(), layers, problems));
    HexagonLevelView* level = Level();
    if (level == nullptr) problems.push_back("HexagonGameModeInstaller.level \"" + level_ + "\": no HexagonLevelView");
    // The revive and the round schedule need the configuration before the base registers them.
    builder.RegisterInstance(std::shared_ptr<const HexagonGameModeConfig>(config));
    BaseGameModeInstaller::Inject(builder);
    // Tested only after the base has registered its pieces, so a refused mode keeps those and the
    // settings instance but gets no Hexagon model, bot factory or round controller. All problems
    // are logged, not just the first.
    if (!problems.empty()) {
        for (const std::string& problem : problems) spdlog::error("Hexagon mode '{}' refused: {}", config_, problem);
        return;
    }
    // The level is not null here, as a missing one was added to problems and ended the method
    // above.
    spdlog::info("Hexagon arena: {} rings, {} tiles", level->RingCount(), level->TileCount());

    builder.Register<HexagonModel>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<HexagonModel>(*r.Resolve<core::utilities::RandomSource>());
    });
    // Registered under the general BotFactory type, so code that asks for a bot factory gets
    // Hexagon bots without knowing the mode.
    builder.Register<gameplay::bots::BotFactory>(Lifetime::Singleton, [level](Resolver& r) {
        return std::make_shared<HexagonBotFactory>(r.Resolve<gameplay::bots::BaseBotFactory>(), r.Resolve<HexagonModel>(),
                                                   *level, r.Resolve<const HexagonGameModeConfig>(),
                                                   *r.Resolve<core::timers::TimerFactory>());
    });
    // The bot count goes in because the controller sizes the tween pool from it. The interfaces
    // are exposed so that the container can find its Initialize and Dispose.
    builder.Register<HexagonGameModeController>(Lifetime::Singleton, [level, tweens = tweens_](Resolver& r) {
        return std::make_shared<HexagonGameModeController>(
            r.Resolve<const HexagonGameModeConfig>(), *level, r.Resolve<HexagonModel>(),
            r.Resolve<core::participants::PlayersModel>(), *r.Resolve<core::timers::TimerFactory>(), *tweens,
            r.Resolve<gameplay::match::BaseGameModeConfig>()->BotCount());
    }).AsImplementedInterfaces();
    // The timer panel sink is made from a resolver, so this waits until the container is built.
    // Resolving the controller here also creates it if nothing else has yet.
    builder.RegisterBuildCallback([](Resolver& r) {
        r.Resolve<HexagonGameModeController>()->SetTimerPanel(gameplay::matchui::MakeHudTimerSink(r));
    });
}

// The factories keep references to services and tweens, so both must outlive the registry's use of
// them.
void RegisterHexagonComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services,
                               engine::tween::TweenManager& tweens) {
    registry.Register("HexagonGameModeInstaller", [&services, &tweens](engine::scene::GameObject& owner,
                                                                       const nlohmann::json& fields)
                                                      -> engine::scene::Component& {
        auto& installer = owner.AddComponent<HexagonGameModeInstaller>(services, tweens);
        // Fields are read right after the component is added, so the installer knows its config
        // and level names before Inject needs them.
        installer.ReadFields(fields);
        return installer;
    });
    registry.Register("HexagonLevelView", [&services](engine::scene::GameObject& owner, const nlohmann::json&)
                                              -> engine::scene::Component& {
        return owner.AddComponent<HexagonLevelView>(services);
    });
    registry.Register("HexagonTileView", [&tweens](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                             -> engine::scene::Component& {
        auto& tile = owner.AddComponent<HexagonTileView>(&tweens);
        tile.ReadFields(fields);
        return tile;
    });
}

}  // namespace modes::hexagon
