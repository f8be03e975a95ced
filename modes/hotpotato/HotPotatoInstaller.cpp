/*
 * Wires the mode into a match scene's container. RegisterHotPotatoComponents lets scene data
 * create the installer and the marker view by name, and fills the installer's fields as it is
 * added. Inject then loads the settings, finds the marker and either logs the problems and stops,
 * or registers the settings, bot factory, participants model and controller. A build callback
 * finally asks for the controller, which brings in the participants model it works on.
 */
#include "modes/hotpotato/HotPotatoInstaller.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/timers/TimerFactory.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/WorldServices.h"
#include "modes/hotpotato/HotPotatoBotFactory.h"
#include "modes/hotpotato/HotPotatoController.h"
#include "gameplay/matchui/GameHudView.h"

namespace modes::hotpotato {

using engine::di::Lifetime;
using engine::di::Resolver;

void HotPotatoInstaller::ReadFields(const nlohmann::json& fields) {
    // value() takes the default only for an absent key; a value of the wrong type throws.
    config_ = fields.value("config", std::string());
    marker_ = fields.value("marker", std::string("BombMarker"));
}

void HotPotatoInstaller::Inject(engine::di::ContainerBuilder& builder) {
    // Runs before the checks, so the base part is done even when the mode is refused below.
    BaseInstaller::Inject(builder);
    std::vector<std::string> problems;
    const engine::json::ParseResult file =
        engine::json::ReadFile(services_->AssetsRoot() / "config" / "modes" / (config_ + ".json"));
    // An unreadable file and a file without this member end the same way: an empty object is
    // parsed, the defaults stay, and the missing MapSize gets the mode refused.
    const engine::json::Json* json = file.Ok() ? engine::json::FindMember(file.value, "HotPotato") : nullptr;
    auto config = std::make_shared<HotPotatoGameModeConfig>(
        HotPotatoGameModeConfig::FromJson(json ? *json : engine::json::Json::object(), problems));
    engine::scene::GameObject* markerObject = Scene().Find(marker_, true);
    HotPotatoView* marker = markerObject ? markerObject->GetComponent<HotPotatoView>() : nullptr;
    if (!marker) problems.push_back("HotPotatoInstaller.marker \"" + marker_ + "\": no HotPotatoView");
    // Tested once the settings and the marker have both been looked at, so a single run logs the
    // problems of both.
    if (!problems.empty()) {
        for (const std::string& problem : problems) spdlog::error("Hot potato mode '{}' refused: {}", config_, problem);
        return;
    }

    // Registered under the const type because the factories below resolve exactly that type.
    builder.RegisterInstance(std::shared_ptr<const HotPotatoGameModeConfig>(config));
    builder.Register<gameplay::bots::BotFactory>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<HotPotatoBotFactory>(r.Resolve<gameplay::bots::BaseBotFactory>(),
                                                     r.Resolve<HotPotatoPlayersModel>(),
                                                     r.Resolve<const HotPotatoGameModeConfig>(),
                                                     *r.Resolve<core::utilities::RandomSource>());
    });
    builder.Register<HotPotatoPlayersModel>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<HotPotatoPlayersModel>(*r.Resolve<const HotPotatoGameModeConfig>(),
                                                       *r.Resolve<core::timers::TimerFactory>(),
                                                       r.TryResolve<core::gameplayevents::QuestEventBus>(),
                                                       *r.Resolve<core::utilities::RandomSource>());
    }).As<core::participants::PlayersModel>().AsImplementedInterfaces();
    // The fuse's last seconds on the match HUD's timer panel, when the scene has the match HUD.
    builder.Register<HotPotatoController>(Lifetime::Singleton, [marker](Resolver& r) {
        std::shared_ptr<gameplay::matchui::GameHudView> hud = r.TryResolve<gameplay::matchui::GameHudView>();
        return std::make_shared<HotPotatoController>(r.Resolve<const HotPotatoGameModeConfig>(), marker,
                                                     r.TryResolve<core::participants::CameraModel>(),
                                                     r.Resolve<HotPotatoPlayersModel>(),
                                                     *r.Resolve<core::timers::TimerFactory>(),
                                                     hud ? hud->TimerPanel() : nullptr);
    }).As<gameplay::match::IMatchEndState>().AsImplementedInterfaces();
    // No other registration here resolves the controller, so this call is what makes sure that it
    // exists and the fuse can run.
    builder.RegisterBuildCallback([](Resolver& r) { r.Resolve<HotPotatoController>(); });
}

void RegisterHotPotatoComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services) {
    // Captures the services by reference, so they must live as long as the registry can create
    // installers.
    registry.Register("HotPotatoInstaller", [&services](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                                -> engine::scene::Component& {
        auto& installer = owner.AddComponent<HotPotatoInstaller>(services);
        // Done right after the installer is added, since Inject needs both names.
        installer.ReadFields(fields);
        return installer;
    });
    registry.Register("HotPotatoView", [](engine::scene::GameObject& owner, const nlohmann::json&)
                                           -> engine::scene::Component& { return owner.AddComponent<HotPotatoView>(); });
}

}  // namespace modes::hotpotato
