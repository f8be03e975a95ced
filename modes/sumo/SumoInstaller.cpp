/*
 * Wires Sumo into a match scene. ReadFields takes the object and file names, then Inject loads the
 * settings, finds the views and collects the problems of both before it registers anything. One
 * problem is enough to stop the Sumo registrations, while a missing HUD costs only the prompts and
 * the bar. The registrations are factories that resolve their dependencies from the container, and
 * a build callback then creates the controllers. RegisterSumoComponents lets scene files create
 * the installer and the views.
 */
#include "modes/sumo/SumoInstaller.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/timers/TimerFactory.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/WorldServices.h"
#include "modes/sumo/SafeZoneView.h"
#include "modes/sumo/SumoBotFactory.h"
#include "modes/sumo/SumoEndState.h"
#include "modes/sumo/SumoGameModeController.h"
#include "modes/sumo/SumoHudController.h"
#include "modes/sumo/SumoHudView.h"
#include "modes/sumo/SumoLevelView.h"
#include "modes/sumo/SumoResurrectionController.h"
#include "modes/sumo/SumoSafeZoneController.h"

namespace modes::sumo {

using engine::di::Lifetime;
using engine::di::Resolver;

// An absent "config" leaves an empty name, while the object names fall back to usual ones. Inject
// uses all four, so this has to run first.
void SumoInstaller::ReadFields(const nlohmann::json& fields) {
    config_ = fields.value("config", std::string());
    level_ = fields.value("level", std::string("Level"));
    safeZone_ = fields.value("safeZone", std::string("SafeZone"));
    sumoHud_ = fields.value("sumoHud", std::string("SumoHud"));
}

void SumoInstaller::Inject(engine::di::ContainerBuilder& builder) {
    // Runs ahead of the checks, so the base installer's work is done even when Sumo is refused
    // below.
    BaseInstaller::Inject(builder);
    std::vector<std::string> problems;
    // A config name of "arena" reads config/modes/arena.json under the assets root.
    const engine::json::ParseResult file =
        engine::json::ReadFile(services_->AssetsRoot() / "config" / "modes" / (config_ + ".json"));
    // An unreadable file and a missing "Sumo" member both end as an empty object; FromJson then
    // finds no rounds, and the mode is refused by that path instead of by a separate check.
    const engine::json::Json* sumoJson = file.Ok() ? engine::json::FindMember(file.value, "Sumo") : nullptr;
    auto config = std::make_shared<SumoGameModeConfig>(
        SumoGameModeConfig::FromJson(sumoJson ? *sumoJson : engine::json::Json::object(), problems));
    engine::scene::GameObject* levelObject = Scene().Find(level_, true);
    engine::scene::GameObject* zoneObject = Scene().Find(safeZone_, true);
    SumoLevelView* level = levelObject ? levelObject->GetComponent<SumoLevelView>() : nullptr;
    SafeZoneView* zone = zoneObject ? zoneObject->GetComponent<SafeZoneView>() : nullptr;
    // Missing views join the settings' problems, so one run logs everything that needs correcting.
    if (!level) problems.push_back("SumoInstaller.level \"" + level_ + "\": no SumoLevelView");
    if (!zone) problems.push_back("SumoInstaller.safeZone \"" + safeZone_ + "\": no SafeZoneView");
    if (level) {
        for (std::string& problem : level->Validate()) problems.push_back(std::move(problem));
    }
    engine::scene::GameObject* hudObject = Scene().Find(sumoHud_, true);
    SumoHudView* hudView = hudObject ? hudObject->GetComponent<SumoHudView>() : nullptr;
    // Only a warning and not an entry in problems: the rounds can run without a HUD.
    if (!hudView) spdlog::warn("Sumo mode '{}': no SumoHudView on \"{}\"; the prompts and round bar are not shown", config_, sumoHud_);
    // Past this block both zone and level are non-null, which the model's factory relies on when
    // it dereferences them.
    if (!problems.empty()) {
        for (const std::string& problem : problems) spdlog::error("Sumo mode '{}' refused: {}", config_, problem);
        return;
    }

    // Registered as a pointer to const, the same type the factories below resolve; the two must
    // stay alike.
    builder.RegisterInstance(std::shared_ptr<const SumoGameModeConfig>(config));
    // The lambda captures raw pointers to scene components and dereferences them when the model is
    // first resolved, so both must still exist then.
    builder.Register<SumoModel>(Lifetime::Singleton, [zone, level](Resolver&) {
        return std::make_shared<SumoModel>(*zone, *level);
    });
    // Registered under the base type, so code that asks for a BotFactory gets Sumo bots without
    // knowing the mode.
    builder.Register<gameplay::bots::BotFactory>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<SumoBotFactory>(r.Resolve<gameplay::bots::BaseBotFactory>(),
                                                r.Resolve<core::participants::PlayersModel>(), r.Resolve<SumoModel>(),
                                                r.Resolve<const SumoGameModeConfig>(),
                                                *r.Resolve<core::utilities::RandomSource>());
    });
    std::shared_ptr<ISumoHudView> hud;
    // The scene object owns the view, so the deleter does nothing; a normal one would delete the
    // component a second time. The pointer therefore doesn't keep the view alive.
    if (hudView) hud = std::shared_ptr<ISumoHudView>(hudView, [](ISumoHudView*) {});
    // The hud may be null here; the controller checks it before each use.
    builder.Register<SumoGameModeController>(Lifetime::Singleton, [hud](Resolver& r) {
        return std::make_shared<SumoGameModeController>(r.Resolve<const SumoGameModeConfig>(), r.Resolve<SumoModel>(),
                                                        *r.Resolve<core::timers::TimerFactory>(),
                                                        *r.Resolve<core::utilities::RandomSource>(), hud);
    }).AsImplementedInterfaces();
    // SumoHudController calls its view without a null check, so it is registered only when there
    // is one.
    if (hud) {
        builder.Register<SumoHudController>(Lifetime::Singleton, [hud](Resolver& r) {
            return std::make_shared<SumoHudController>(hud, r.Resolve<SumoModel>(), *r.Resolve<core::timers::TimerFactory>(),
                                                       r.Resolve<const SumoGameModeConfig>());
        }).AsImplementedInterfaces();
    }
    builder.Register<SumoEndState>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<SumoEndState>(r.Resolve<SumoModel>());
    }).As<gameplay::match::IMatchEndState>();
    // In place of the base revive: the player comes back in the zone.
    builder.Register<SumoResurrectionController>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<SumoResurrectionController>(r.Resolve<gameplay::match::ResurrectionModel>(),
                                                            r.Resolve<core::state::MatchStateModel>(),
                                                            r.Resolve<core::participants::PlayersModel>(),
                                                            r.Resolve<SumoModel>());
    }).As<SumoResurrectionController, gameplay::match::BaseResurrectionController, engine::di::IDisposable>();
    // The off-screen markers are optional, hence TryResolve; the other dependencies are required.
    builder.Register<SumoSafeZoneController>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<SumoSafeZoneController>(r.Resolve<const SumoGameModeConfig>(), r.Resolve<SumoModel>(),
                                                        r.Resolve<core::participants::PlayersModel>(),
                                                        r.Resolve<engine::Clock>(),
                                                        r.TryResolve<gameplay::markers::OffScreenMarkersModel>());
    }).AsImplementedInterfaces();
    // Registration alone creates nothing. Resolving the controllers here builds them with the
    // container, so their constructors make their connections even if no other class asks for
    // them. The HUD controller uses TryResolve because it may not have been registered.
    builder.RegisterBuildCallback([](Resolver& r) {
        r.Resolve<SumoGameModeController>();
        r.Resolve<SumoSafeZoneController>();
        r.TryResolve<SumoHudController>();
    });
}

// Maps the type names used in scene files to functions that add the component to its owner and
// read its fields before handing it back. Two of them capture services by reference, so it must
// outlive the registry's use of them.
void RegisterSumoComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services) {
    registry.Register("SumoInstaller", [&services](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                           -> engine::scene::Component& {
        auto& installer = owner.AddComponent<SumoInstaller>(services);
        installer.ReadFields(fields);
        return installer;
    });
    registry.Register("SumoLevelView", [](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                           -> engine::scene::Component& {
        auto& level = owner.AddComponent<SumoLevelView>();
        level.ReadFields(fields);
        return level;
    });
    registry.Register("SafeZoneView", [&services](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                          -> engine::scene::Component& {
        auto& zone = owner.AddComponent<SafeZoneView>(services);
        zone.ReadFields(fields);
        return zone;
    });
    registry.Register("SumoHudView", [](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                         -> engine::scene::Component& {
        auto& hud = owner.AddComponent<SumoHudView>();
        hud.ReadFields(fields);
        return hud;
    });
}

}  // namespace modes::sumo
