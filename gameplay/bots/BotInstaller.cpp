/*
 * Wires the bots of a scene into its dependency container. ReadFields must run first, as the two
 * file names it stores decide what Inject loads. Inject reads the pool and driving settings from
 * disk at once and logs their problems, then registers factories that run only when something
 * resolves them. The chain goes from BotsController to a BotFactory, to BaseBotFactory, and on to
 * the navmesh, clock and other scene services.
 */
#include "gameplay/bots/BotInstaller.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/gametime/GameTimeModel.h"
#include "core/participants/PlayersModel.h"
#include "core/utilities/RandomSource.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/world/WorldServices.h"
#include "gameplay/bots/BaseBotFactory.h"
#include "gameplay/bots/BotCountOverride.h"
#include "gameplay/bots/BotConfigLoader.h"
#include "gameplay/bots/BotsController.h"
#include "gameplay/match/BaseGameModeConfig.h"
#include "gameplay/match/ISpawnZone.h"

namespace gameplay::bots {

using engine::di::Lifetime;
using engine::di::Resolver;

namespace {

void LogProblems(const std::string& what, const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) spdlog::error("{}: {}", what, problem);
}

}  // namespace

// A missing key gives an empty string; a value of another type makes the JSON library throw.
void BotInstaller::ReadFields(const nlohmann::json& fields) {
    pool_ = fields.value("pool", std::string());
    modeConfig_ = fields.value("modeConfig", std::string());
}

void BotInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseInstaller::Inject(builder);
    const std::filesystem::path configDir = services_->AssetsRoot() / "config";
    const BotConfigLoader loader(configDir);
    std::vector<std::string> problems;
    auto pool = std::make_shared<BotCarConfigList>(loader.LoadBotCarConfigList(pool_, problems));
    LogProblems("Bot pool", problems);
    // Without this the pool's problems would be logged a second time under the mode's heading.
    problems.clear();
    auto logic = std::make_shared<BotLogicConfig>();
    if (!modeConfig_.empty()) {
        const engine::json::ParseResult mode = engine::json::ReadFile(configDir / "modes" / (modeConfig_ + ".json"));
        // A mode file that cannot be read, or has no such member, leaves the driving settings at
        // their defaults.
        if (const engine::json::Json* json = mode.Ok() ? engine::json::FindMember(mode.value, "BotLogicConfig") : nullptr) {
            *logic = loader.ReadBotLogicConfig(*json, problems);
        }
    }
    LogProblems("BotLogicConfig of mode '" + modeConfig_ + "'", problems);

    builder.RegisterInstance(std::shared_ptr<const BotCarConfigList>(pool));
    builder.RegisterInstance(std::shared_ptr<const BotLogicConfig>(logic));
    // The lambda captures this, so the installer must still exist when the navmesh is first
    // resolved; the same holds for the factory below.
    builder.Register<LevelNavMesh>(Lifetime::Singleton, [this](Resolver& r) {
        return std::make_shared<LevelNavMesh>(Scene(), r.Resolve<engine::Clock>());
    }).AsImplementedInterfaces();
    // Pool and settings are captured as shared pointers, so they outlive this method and the
    // factory uses the same objects registered above.
    builder.Register<BaseBotFactory>(Lifetime::Singleton, [this, pool, logic](Resolver& r) {
        BotFactoryContext context;
        context.Pool = pool;
        context.LogicConfig = logic;
        context.ModeConfig = r.Resolve<match::BaseGameModeConfig>();
        // The spawn zone is optional; with none registered the context carries a null pointer.
        std::shared_ptr<match::ISpawnZone> spawn = r.TryResolve<match::ISpawnZone>();
        context.SpawnZone = spawn.get();  // the scope keeps it
        context.Scene = &Scene();
        context.Services = services_;
        // Held as a raw pointer, so the registered random source has to live as long as the
        // factory.
        context.Random = r.Resolve<core::utilities::RandomSource>().get();
        context.GameTime = r.Resolve<core::gametime::GameTimeModel>();
        context.Clock = r.Resolve<engine::Clock>();
        context.NavMesh = r.Resolve<LevelNavMesh>();
        context.VehiclesDirectory = services_->AssetsRoot() / "vehicles";
        return std::make_shared<BaseBotFactory>(std::move(context));
    });
    builder.Register<BotsController>(Lifetime::Singleton, [](Resolver& r) {
        std::shared_ptr<BotFactory> factory = r.TryResolve<BotFactory>();
        // A mode's own BotFactory wins; otherwise a plain one is wrapped around the base factory.
        if (!factory) factory = std::make_shared<BotFactory>(r.Resolve<BaseBotFactory>());
        const std::shared_ptr<BotCountOverride> count = r.TryResolve<BotCountOverride>();
        // The override is tested by presence, not by value, so a registered Count of 0 really
        // gives 0 and the mode's count is not consulted.
        return std::make_shared<BotsController>(count ? count->Count : r.Resolve<match::BaseGameModeConfig>()->BotCount(),
                                                r.Resolve<core::participants::PlayersModel>(), std::move(factory),
                                                r.TryResolve<core::gametime::GameTimeModel>());
    }).AsImplementedInterfaces();
    // Registration alone creates nothing; resolving here forces the singleton into being, and the
    // returned pointer can be dropped.
    builder.RegisterBuildCallback([](Resolver& r) { r.Resolve<BotsController>(); });
}

void RegisterBotComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services) {
    // Captures services by reference and fills the fields before returning, so the installer is
    // ready when its Inject is called.
    registry.Register("BotInstaller", [&services](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                          -> engine::scene::Component& {
        auto& installer = owner.AddComponent<BotInstaller>(services);
        installer.ReadFields(fields);
        return installer;
    });
}

}  // namespace gameplay::bots
