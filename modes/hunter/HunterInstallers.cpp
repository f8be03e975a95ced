#include "modes/hunter/HunterInstallers.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/PhysicsScene.h"
#include "core/scopes/BaseEntryPoint.h"
#include "gameplay/match/CatalogueMatchAnalytics.h"
#include "gameplay/match/GameplayTimeAnalyticSender.h"
#include "gameplay/match/MatchResultAnalyticSender.h"
#include "gameplay/matchui/GameHudController.h"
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

// The HUD's timer bar when the scene has a match interface; none otherwise. The HUD is
// held weakly: both live in the scope, which must not be kept alive by this link.
std::function<void(bool, float)> HudTimerPanel(Resolver& r) {
    std::shared_ptr<gameplay::matchui::GameHudController> hud = r.TryResolve<gameplay::matchui::GameHudController>();
    if (!hud) return {};
    return [weak = std::weak_ptr<gameplay::matchui::GameHudController>(hud)](bool shown, float progress) {
        std::shared_ptr<gameplay::matchui::GameHudController> live = weak.lock();
        gameplay::matchui::TimerPanelView* panel = live ? live->TimerPanel() : nullptr;
        if (panel != nullptr) {
            panel->SetVisible(shown);
            panel->SetNormalizedProgress(progress);
        }
    };
}

template <typename T>
T* FindIn(const engine::scene::SceneManager& scene, const std::string& name) {
    engine::scene::GameObject* object = name.empty() ? nullptr : scene.Find(name, true);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void HunterGameModeInstaller::ReadFields(const nlohmann::json& fields) {
    BaseGameModeInstaller::ReadFields(fields);
    config_ = fields.value("config", std::string());
    bombRoot_ = fields.value("bombRoot", std::string("Bombs"));
    ui_ = fields.value("ui", std::string("HunterUi"));
}

void HunterGameModeInstaller::RegisterAnalytics(engine::di::ContainerBuilder& builder) {
    using namespace gameplay::match;
    builder.Register<CatalogueMatchAnalytics>(Lifetime::Singleton).As<IMatchAnalytics>();
    builder.Register<GameplayTimeAnalyticSender>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<GameplayTimeAnalyticSender>(r.Resolve<BaseGameModeConfig>(),
                                                            r.Resolve<core::gametime::GameTimeModel>(),
                                                            r.Resolve<IMatchAnalytics>());
    }).AsImplementedInterfaces();
    builder.Register<MatchResultAnalyticSenderNoProgress>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<MatchResultAnalyticSenderNoProgress>(
            r.Resolve<core::state::MatchResultModel>(), r.Resolve<BaseGameModeConfig>(), r.Resolve<core::stats::GameStatsModel>(),
            r.Resolve<core::gametime::GameTimeModel>(), r.Resolve<core::participants::PlayersModel>(),
            r.Resolve<ResurrectionModel>(), r.Resolve<IMatchAnalytics>());
    }).AsImplementedInterfaces();
    builder.RegisterBuildCallback([](Resolver& r) {
        r.Resolve<GameplayTimeAnalyticSender>();
        r.Resolve<MatchResultAnalyticSenderNoProgress>();
    });
}

void HunterGameModeInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseGameModeInstaller::Inject(builder);
    std::vector<std::string> problems;
    engine::world::PhysicsScene* physics = Services().Physics();
    const tiles::BombShooterConfig::LayerLookup layers = [physics](std::string_view name) {
        return physics != nullptr ? physics->NameToLayer(name) : -1;
    };
    const engine::json::ParseResult file =
        engine::json::ReadFile(Services().AssetsRoot() / "config" / "modes" / (config_ + ".json"));
    const engine::json::Json* json = file.Ok() ? engine::json::FindMember(file.value, "Hunter") : nullptr;
    auto config = std::make_shared<HunterGameModeConfig>(
        HunterGameModeConfig::FromJson(json ? *json : engine::json::Json::object(), layers, problems));
    try {
        HunterPlayerFactory::CheckPlayerConfig(*Config());
    } catch (const std::invalid_argument& error) {
        problems.emplace_back(error.what());
    }
    tiles::BombRootView* bombRoot = FindIn<tiles::BombRootView>(Scene(), bombRoot_);
    HunterUiView* ui = FindIn<HunterUiView>(Scene(), ui_);
    if (bombRoot == nullptr) problems.push_back("HunterGameModeInstaller.bombRoot \"" + bombRoot_ + "\": no BombRootView");
    if (!problems.empty()) {
        for (const std::string& problem : problems) spdlog::error("Hunter mode '{}' refused: {}", config_, problem);
        return;
    }
    builder.RegisterInstance(std::shared_ptr<const HunterGameModeConfig>(config));
    builder.RegisterInstance(std::shared_ptr<const tiles::ITileDestructionConfig>(config));
    engine::scene::SceneManager* scene = &Scene();
    tiles::RegisterTileMode(builder, physics, *scene, bombRoot);
    builder.Register<HunterPlayerModel>(Lifetime::Singleton).As<core::participants::BasePlayerModel>();
    gameplay::input::PlayerInputInstaller::RegisterPlayerInputModel(builder);
    builder.Register<HunterPlayerFactory>(Lifetime::Singleton, [ui, scene](Resolver& r) {
        return std::make_shared<HunterPlayerFactory>(
            r.Resolve<gameplay::match::BaseGameModeConfig>(), r.Resolve<const HunterGameModeConfig>(),
            r.Resolve<core::gametime::GameTimeModel>(), r.TryResolve<core::participants::CameraModel>(), ui,
            r.Resolve<tiles::BombShooterFactory>(), r.Resolve<core::state::MatchStateModel>(), *scene);
    });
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
    builder.Register<HunterGameOverController>(Lifetime::Singleton, [zones = FallZones()](Resolver& r) {
        auto controller = std::make_shared<HunterGameOverController>(
            r.Resolve<gameplay::match::BaseGameModeConfig>(), r.Resolve<core::participants::PlayersModel>(),
            r.Resolve<core::state::MatchResultModel>(), r.Resolve<core::state::MatchStateModel>(),
            r.Resolve<gameplay::match::ResurrectionModel>(), r.Resolve<core::gameplayevents::QuestEventBus>(),
            r.Resolve<engine::Clock>(), r.Resolve<const HunterGameModeConfig>(), r.Resolve<core::gametime::GameTimeModel>());
        controller->InjectFallZones(zones);
        return controller;
    }).As<gameplay::match::GameOverController>().AsImplementedInterfaces();
    builder.RegisterBuildCallback([](Resolver& r) { r.Resolve<HunterGameOverController>()->SetTimerPanel(HudTimerPanel(r)); });
}

void RegisterHunterComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services) {
    registry.Register("HunterGameModeInstaller", [&services](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                                     -> engine::scene::Component& {
        auto& installer = owner.AddComponent<HunterGameModeInstaller>(services);
        installer.ReadFields(fields);
        return installer;
    });
    registry.Register("HunterGameOverInstaller", [](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                                     -> engine::scene::Component& {
        auto& installer = owner.AddComponent<HunterGameOverInstaller>();
        installer.ReadFields(fields);
        return installer;
    });
    registry.Register("HunterPlayerView", [](engine::scene::GameObject& owner, const nlohmann::json&)
                                              -> engine::scene::Component& { return owner.AddComponent<HunterPlayerView>(); });
    registry.Register("HunterUiView", [](engine::scene::GameObject& owner, const nlohmann::json&)
                                          -> engine::scene::Component& { return owner.AddComponent<HunterUiView>(); });
    registry.Register("HunterCrosshairView", [](engine::scene::GameObject& owner, const nlohmann::json&)
                                                 -> engine::scene::Component& { return owner.AddComponent<HunterCrosshairView>(); });
}

}  // namespace modes::hunter
