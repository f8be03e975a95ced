/*
 * Wires the Hunter match into the dependency container and makes its scene components known by
 * name. The scene fields are read first, then Inject checks the settings and scene objects they
 * name, and registers the mode only if no problem was found. The factories registered here run
 * later, when something resolves them. The match end is registered separately, yet it resolves the
 * same HunterGameModeConfig that Inject puts in the container.
 */
#include "modes/hunter/HunterInstallers.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/PhysicsScene.h"
#include "core/scopes/BaseEntryPoint.h"
#include "gameplay/match/MatchResultAnalyticSender.h"
#include "gameplay/matchui/HudTimerSink.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/input/PlayerInputInstaller.h"
#include "modes/hunter/HunterGameOverController.h"
#include "modes/hunter/HunterPlayerCreateController.h"
#include "modes/tiles/ExplodableTileFallController.h"
#include "modes/tiles/TileModeRegistrations.h"

namespace modes::hunter {

using engine::di::Lifetime;
using engine::di::Resolver;

namespace {

// The hunter's creation first, then its per-frame driving, then the broken tiles' fall.
class HunterPlayerEntryPoint final : public core::scopes::BaseEntryPoint {
public:
    HunterPlayerEntryPoint(std::shared_ptr<HunterPlayerCreateController> create,
                           std::shared_ptr<gameplay::player::PlayerController> player,
                           std::shared_ptr<tiles::ExplodableTileFallController> fall) {
        controllerManager_.AddController(std::move(create));
        controllerManager_.AddController(std::move(player));
        controllerManager_.AddController(std::move(fall));
    }
};

template <typename T>
T* FindIn(const engine::scene::SceneManager& scene, const std::string& name) {
    // An empty name skips the search. A missing object and an object without the component both
    // give null, so the caller can't tell the two apart.
    engine::scene::GameObject* object = name.empty() ? nullptr : scene.Find(name, true);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void HunterGameModeInstaller::ReadFields(const nlohmann::json& fields) {
    BaseGameModeInstaller::ReadFields(fields);
    // The defaults cover absent keys only: value() throws a type_error when a key is present but
    // holds something other than a string.
    config_ = fields.value("config", std::string());
    bombRoot_ = fields.value("bombRoot", std::string("Bombs"));
    ui_ = fields.value("ui", std::string("HunterUi"));
}

void HunterGameModeInstaller::RegisterAnalytics(engine::di::ContainerBuilder& builder) {
    RegisterMatchAnalytics<gameplay::match::MatchResultAnalyticSenderNoProgress>(builder);
}

void HunterGameModeInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseGameModeInstaller::Inject(builder);
    std::vector<std::string> problems;
    engine::world::PhysicsScene* physics = Services().Physics();
    auto config = tiles::ReadTileModeConfig<HunterGameModeConfig>(Services(), config_, "Hunter", problems);
    try {
        // Called only for its check; the returned pointer is dropped. Turning the exception into a
        // problem lets it be logged along with the others, before HunterPlayerFactory::Create
        // makes the same check.
        HunterPlayerFactory::CheckPlayerConfig(*Config());
    } catch (const std::invalid_argument& error) {
        problems.emplace_back(error.what());
    }
    tiles::BombRootView* bombRoot = FindIn<tiles::BombRootView>(Scene(), bombRoot_);
    HunterUiView* ui = FindIn<HunterUiView>(Scene(), ui_);
    // Only the bomb root is required. A missing interface stays null, and HunterPlayerFactory then
    // works without the reload indicator.
    if (bombRoot == nullptr) problems.push_back("HunterGameModeInstaller.bombRoot \"" + bombRoot_ + "\": no BombRootView");
    if (!problems.empty()) {
        for (const std::string& problem : problems) spdlog::error("Hunter mode '{}' refused: {}", config_, problem);
        return;
    }
    // One settings object goes in under two types, so tile code can read it through
    // ITileDestructionConfig without knowing Hunter.
    builder.RegisterInstance(std::shared_ptr<const HunterGameModeConfig>(config));
    builder.RegisterInstance(std::shared_ptr<const tiles::ITileDestructionConfig>(config));
    engine::scene::SceneManager* scene = &Scene();
    tiles::RegisterTileMode(builder, physics, *scene, bombRoot);
    // One singleton stands behind both types: HunterPlayerCreateController fills it as
    // HunterPlayerModel and PlayerController gets it as BasePlayerModel. Two separate instances
    // would leave PlayerController without the hunter.
    builder.Register<HunterPlayerModel>(Lifetime::Singleton).As<core::participants::BasePlayerModel>();
    gameplay::input::PlayerInputInstaller::RegisterPlayerInputModel(builder);
    // The lambda runs after Inject has returned, so it captures the scene and interface as plain
    // pointers, which it doesn't own. The camera may be absent, and Create tests for that.
    builder.Register<HunterPlayerFactory>(Lifetime::Singleton, [ui, scene](Resolver& r) {
        return std::make_shared<HunterPlayerFactory>(
            r.Resolve<gameplay::match::BaseGameModeConfig>(), r.Resolve<const HunterGameModeConfig>(),
            r.Resolve<core::gametime::GameTimeModel>(), r.TryResolve<core::participants::CameraModel>(), ui,
            r.Resolve<tiles::BombShooterFactory>(), r.Resolve<core::state::MatchStateModel>(), *scene);
    });
    // The input factory is optional: without it Initialize passes on a null input, which
    // HunterPlayer tests for before using it.
    builder.Register<HunterPlayerCreateController>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<HunterPlayerCreateController>(
            r.Resolve<HunterPlayerModel>(), r.Resolve<HunterPlayerFactory>(),
            r.TryResolve<gameplay::input::InputControllerFactory>(), r.Resolve<gameplay::input::InputProviderModel>());
    });
    builder.Register<gameplay::player::PlayerController, core::participants::BasePlayerModel>(Lifetime::Singleton);
    builder.RegisterEntryPoint<HunterPlayerEntryPoint, HunterPlayerCreateController, gameplay::player::PlayerController,
                               tiles::ExplodableTileFallController>();
}

void HunterGameOverInstaller::RegisterGameOverController(engine::di::ContainerBuilder& builder) {
    // The fall zones are read at registration and copied into the lambda, then injected before the
    // controller is handed to anyone.
    builder.Register<HunterGameOverController>(Lifetime::Singleton, [zones = FallZones()](Resolver& r) {
        auto controller = std::make_shared<HunterGameOverController>(
            r.Resolve<gameplay::match::BaseGameModeConfig>(), r.Resolve<core::participants::PlayersModel>(),
            r.Resolve<core::state::MatchResultModel>(), r.Resolve<core::state::MatchStateModel>(),
            r.Resolve<gameplay::match::ResurrectionModel>(), r.Resolve<core::gameplayevents::QuestEventBus>(),
            r.Resolve<engine::Clock>(), r.Resolve<const HunterGameModeConfig>(), r.Resolve<core::gametime::GameTimeModel>());
        controller->InjectFallZones(zones);
        return controller;
    }).As<gameplay::match::GameOverController>().AsImplementedInterfaces();
    // Making the sink takes a resolver, so it is attached once the container is built. The
    // controller is a singleton, so this is the same instance that is resolved as
    // GameOverController.
    builder.RegisterBuildCallback([](Resolver& r) {
        r.Resolve<HunterGameOverController>()->SetTimerPanel(gameplay::matchui::MakeHudTimerSink(r));
    });
}

void RegisterHunterComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services) {
    tiles::RegisterTileModeInstallers<HunterGameModeInstaller, HunterGameOverInstaller>(
        registry, services, "HunterGameModeInstaller", "HunterGameOverInstaller");
    // The explicit return type matters in these three lambdas: a deduced one would drop the
    // reference and return a copy instead of the component just added to the object.
    registry.Register("HunterPlayerView", [](engine::scene::GameObject& owner, const nlohmann::json&)
                                              -> engine::scene::Component& { return owner.AddComponent<HunterPlayerView>(); });
    registry.Register("HunterUiView", [](engine::scene::GameObject& owner, const nlohmann::json&)
                                          -> engine::scene::Component& { return owner.AddComponent<HunterUiView>(); });
    registry.Register("HunterCrosshairView", [](engine::scene::GameObject& owner, const nlohmann::json&)
                                                 -> engine::scene::Component& { return owner.AddComponent<HunterCrosshairView>(); });
}

}  // namespace modes::hunter
