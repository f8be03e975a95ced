/*
 * Wires the Prey mode into the match's dependency container. The mode installer reads its fields,
 * checks the settings and the bomb root, and registers the tile mode, the hunter and the entry
 * point that runs them; the game-over installer registers the match's end and its timer bar. The
 * registered factories run later, when something resolves them, so whatever they capture must
 * still exist then. The game-over factory needs the Prey settings instance that the mode installer
 * registers.
 */
#include "modes/prey/PreyInstallers.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/scopes/BaseEntryPoint.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/PhysicsScene.h"
#include "gameplay/bots/LevelNavMesh.h"
#include "gameplay/match/IResurrectionPopup.h"
#include "gameplay/match/NavMeshResurrectionController.h"
#include "gameplay/matchui/HudTimerSink.h"
#include "modes/prey/HunterBotController.h"
#include "modes/prey/PreyGameOverController.h"
#include "modes/tiles/ExplodableTileFallController.h"
#include "modes/tiles/TileModeRegistrations.h"
#include "services/ads/RewardAd.h"

namespace modes::prey {

using engine::di::Lifetime;
using engine::di::Resolver;

namespace {

// The broken tiles' fall, then the computer hunter.
class PreyGameModeEntryPoint final : public core::scopes::BaseEntryPoint {
public:
    PreyGameModeEntryPoint(std::shared_ptr<tiles::ExplodableTileFallController> fall,
                           std::shared_ptr<HunterBotController> hunter) {
        controllerManager_.AddController(std::move(fall));
        controllerManager_.AddController(std::move(hunter));
    }
};

}  // namespace

// Missing keys fall back to an empty config name and to "Bombs"; a value of another type makes the
// JSON library throw.
void PreyGameModeInstaller::ReadFields(const nlohmann::json& fields) {
    BaseGameModeInstaller::ReadFields(fields);
    config_ = fields.value("config", std::string());
    bombRoot_ = fields.value("bombRoot", std::string("Bombs"));
}

void PreyGameModeInstaller::RegisterResurrection(engine::di::ContainerBuilder& builder) {
    builder.Register<gameplay::match::NavMeshResurrectionController>(Lifetime::Singleton, [](Resolver& r) {
        std::shared_ptr<gameplay::bots::LevelNavMesh> level = r.Resolve<gameplay::bots::LevelNavMesh>();
        // The navmesh pointer shares ownership of the level object while pointing at the mesh
        // inside it, so the mesh stays valid as long as the controller holds it.
        return std::make_shared<gameplay::match::NavMeshResurrectionController>(
            r.Resolve<gameplay::match::ResurrectionModel>(), r.Resolve<core::participants::PlayersModel>(),
            r.Resolve<core::state::MatchStateModel>(), std::shared_ptr<const engine::nav::NavMesh>(level, &level->Mesh()),
            r.Resolve<core::utilities::RandomSource>(), r.Resolve<gameplay::match::BaseGameModeConfig>());
    }).As<gameplay::match::BaseResurrectionController>();
}

// Collects the problems of the settings and of the bomb root before deciding, so one start logs
// them all. The base pieces are registered before the check and stay registered when Prey's own
// are refused.
void PreyGameModeInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseGameModeInstaller::Inject(builder);
    std::vector<std::string> problems;
    engine::world::PhysicsScene* physics = Services().Physics();
    auto config = tiles::ReadTileModeConfig<PreyGameModeConfig>(Services(), config_, "Prey", problems);
    engine::scene::GameObject* rootObject = Scene().Find(bombRoot_, true);
    tiles::BombRootView* bombRoot = rootObject != nullptr ? rootObject->GetComponent<tiles::BombRootView>() : nullptr;
    if (bombRoot == nullptr) problems.push_back("PreyGameModeInstaller.bombRoot \"" + bombRoot_ + "\": no BombRootView");
    // Must stay ahead of the registrations: past this point the bomb root is known to be non-null
    // and the config is used without another check.
    if (!problems.empty()) {
        for (const std::string& problem : problems) spdlog::error("Prey mode '{}' refused: {}", config_, problem);
        return;
    }
    builder.RegisterInstance(std::shared_ptr<const PreyGameModeConfig>(config));
    // The same object again under the interface type, so both lookups share one set of settings.
    builder.RegisterInstance(std::shared_ptr<const tiles::ITileDestructionConfig>(config));
    engine::scene::SceneManager* scene = &Scene();
    tiles::RegisterTileMode(builder, physics, *scene, bombRoot);
    // Spawns the hunter when the controller is first resolved, not during installation. A bad
    // prefab therefore can't join the problem list above and is reported by throwing.
    builder.Register<HunterBotController>(Lifetime::Singleton, [scene](Resolver& r) -> std::shared_ptr<HunterBotController> {
        auto config = r.Resolve<const PreyGameModeConfig>();
        engine::scene::GameObject* object =
            scene->Instantiate(config->HunterBotPrefab, config->HunterBotSpawnPosition, engine::Quat::Identity());
        HunterBotView* view = object != nullptr ? object->GetComponent<HunterBotView>() : nullptr;
        tiles::BombShooterView* dropPoint = view != nullptr ? view->BombShooterView() : nullptr;
        if (dropPoint == nullptr) {
            throw std::invalid_argument("PreyGameModeConfig.HunterBotPrefab \"" + config->HunterBotPrefab +
                                        "\": needs a HunterBotView with a BombShooterView");
        }
        std::unique_ptr<tiles::BombShooter> shooter =
            r.Resolve<tiles::BombShooterFactory>()->Create(*dropPoint, config->BombShooterConfig, nullptr);
        return std::make_shared<HunterBotController>(config, r.Resolve<core::participants::PlayersModel>(), *view,
                                                     std::move(shooter), r.Resolve<core::gametime::GameTimeModel>(),
                                                     *r.Resolve<core::utilities::RandomSource>());
    });
    // The listed types follow the entry point's constructor parameters, fall first, then hunter;
    // keep both in step.
    builder.RegisterEntryPoint<PreyGameModeEntryPoint, tiles::ExplodableTileFallController, HunterBotController>();
}

void PreyGameOverInstaller::RegisterGameOverController(engine::di::ContainerBuilder& builder) {
    // The fall zones are copied into the factory at registration, so it doesn't reach back into
    // the installer when it runs.
    builder.Register<PreyGameOverController>(Lifetime::Singleton, [zones = FallZones()](Resolver& r) {
        // A revive needs a ready rewarded ad and the interface's revive popup.
        gameplay::match::GameOverController::ReviveOfferCheck revive =
            [popup = r.TryResolve<gameplay::match::IResurrectionPopup>()] {
                // The popup is looked up once, when the controller is created, but the ad's
                // readiness is asked anew at each call; without a popup the answer is no.
                return popup && services::ads::RewardAd::IsReady();
            };
        auto controller = std::make_shared<PreyGameOverController>(
            r.Resolve<gameplay::match::BaseGameModeConfig>(), r.Resolve<core::participants::PlayersModel>(),
            r.Resolve<core::state::MatchResultModel>(), r.Resolve<core::state::MatchStateModel>(),
            r.Resolve<gameplay::match::ResurrectionModel>(), r.Resolve<core::gameplayevents::QuestEventBus>(),
            std::move(revive), r.Resolve<engine::Clock>(), r.Resolve<const PreyGameModeConfig>(),
            r.Resolve<core::gametime::GameTimeModel>());
        controller->InjectFallZones(zones);
        return controller;
    }).As<gameplay::match::GameOverController>().AsImplementedInterfaces();
    // Runs once the container is built, when the HUD sink can be made from it. The singleton
    // lifetime makes this the same controller the match uses.
    builder.RegisterBuildCallback([](Resolver& r) {
        r.Resolve<PreyGameOverController>()->SetTimerPanel(gameplay::matchui::MakeHudTimerSink(r));
    });
}

void RegisterPreyComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services) {
    tiles::RegisterTileModeInstallers<PreyGameModeInstaller, PreyGameOverInstaller>(registry, services, "PreyGameModeInstaller",
                                                                                    "PreyGameOverInstaller");
    // The factory takes no settings for the view, so the JSON is ignored.
    registry.Register("HunterBotView", [](engine::scene::GameObject& owner, const nlohmann::json&)
                                           -> engine::scene::Component& { return owner.AddComponent<HunterBotView>(); });
}

}  // namespace modes::prey
