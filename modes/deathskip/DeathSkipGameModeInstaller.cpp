/*
 * Sets up the mode for one match scene: it loads the settings, finds the bar and registers the
 * model, bot factory and controller. ReadFields must run before Inject, because it supplies the
 * settings name and the bar's name. Inject gathers all problems first and registers the mode's own
 * services only if there are none. The factories run later, when the container resolves each
 * service.
 */
#include "modes/deathskip/DeathSkipGameModeInstaller.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/di/ContainerBuilder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/WorldServices.h"
#include "modes/deathskip/DeathSkipBotFactory.h"
#include "modes/deathskip/DeathSkipController.h"

namespace modes::deathskip {

using engine::di::Lifetime;
using engine::di::Resolver;

void DeathSkipGameModeInstaller::ReadFields(const nlohmann::json& fields) {
    config_ = fields.value("config", std::string());
    skipView_ = fields.value("skipView", std::string("DeathSkip"));
}

void DeathSkipGameModeInstaller::Inject(engine::di::ContainerBuilder& builder) {
    // Comes before the checks, so the base installer's part is done even when this mode is
    // refused.
    BaseInstaller::Inject(builder);
    std::vector<std::string> problems;
    // A config of "ice" reads config/modes/ice.json under the assets root.
    const engine::json::ParseResult file =
        engine::json::ReadFile(services_->AssetsRoot() / "config" / "modes" / (config_ + ".json"));
    const engine::json::Json* json = file.Ok() ? engine::json::FindMember(file.value, "DeathSkip") : nullptr;
    // An unreadable file or a missing "DeathSkip" member is read as an empty object, so it goes
    // through the same defaults and checks as a real one.
    auto config = std::make_shared<DeathSkipGameModeConfig>(
        DeathSkipGameModeConfig::FromJson(json ? *json : engine::json::Json::object(), problems));
    engine::scene::GameObject* skipObject = Scene().Find(skipView_, true);
    auto* skip = skipObject ? skipObject->GetComponent<core::modeservices::DamagingObjectView>() : nullptr;
    if (!skip) problems.push_back("DeathSkipGameModeInstaller.skipView \"" + skipView_ + "\": no DamagingObjectView");
    if (!problems.empty()) {
        // Each problem gets its own log entry, so a scene can be corrected in one go.
        for (const std::string& problem : problems) spdlog::error("Death skip mode '{}' refused: {}", config_, problem);
        return;
    }

    builder.RegisterInstance(std::shared_ptr<const DeathSkipGameModeConfig>(config));
    // The lambda keeps a bare pointer to the view, so the scene must keep the bar alive as long as
    // the model is in use. As a singleton, the model is shared by the controller, which writes it,
    // and the bots, which read it.
    builder.Register<DeathSkipModel>(Lifetime::Singleton, [skip](Resolver&) { return std::make_shared<DeathSkipModel>(*skip); });
    // Registered under the base type, so code that asks for a BotFactory gets Death skip bots
    // without knowing the mode.
    builder.Register<gameplay::bots::BotFactory>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<DeathSkipBotFactory>(r.Resolve<gameplay::bots::BaseBotFactory>(), r.Resolve<DeathSkipModel>(),
                                                     r.Resolve<const DeathSkipGameModeConfig>(),
                                                     r.Resolve<core::timers::TimerFactory>(),
                                                     *r.Resolve<core::utilities::RandomSource>());
    });
    builder.Register<DeathSkipController>(Lifetime::Singleton, [](Resolver& r) {
        auto controller = std::make_shared<DeathSkipController>(
            r.Resolve<const DeathSkipGameModeConfig>(), r.Resolve<DeathSkipModel>(),
            r.Resolve<core::gametime::GameTimeModel>(), *r.Resolve<core::timers::TimerFactory>(),
            *r.Resolve<core::utilities::RandomSource>());
        // Needs the finished shared pointer, so it cannot happen in the constructor. Hits then
        // name this controller as their source.
        controller->SetSelf(controller);
        return controller;
    }).As<gameplay::match::IMatchEndState>().AsImplementedInterfaces();
    // Singletons made by a factory would otherwise wait for a first request. Resolving here builds
    // the controller with the container, and its constructor starts the timer and connects the
    // bar's trigger.
    builder.RegisterBuildCallback([](Resolver& r) { r.Resolve<DeathSkipController>(); });
}

void RegisterDeathSkipComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services) {
    // Services are captured by reference and must outlive the registry. Fields are read straight
    // after the component is added, ahead of Inject.
    registry.Register("DeathSkipGameModeInstaller", [&services](engine::scene::GameObject& owner,
                                                                const nlohmann::json& fields) -> engine::scene::Component& {
        auto& installer = owner.AddComponent<DeathSkipGameModeInstaller>(services);
        installer.ReadFields(fields);
        return installer;
    });
}

}  // namespace modes::deathskip
