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
#include "modes/sumo/SumoGameModeController.h"
#include "modes/sumo/SumoLevelView.h"
#include "modes/sumo/SumoSafeZoneController.h"

namespace modes::sumo {

using engine::di::Lifetime;
using engine::di::Resolver;

void SumoInstaller::ReadFields(const nlohmann::json& fields) {
    config_ = fields.value("config", std::string());
    level_ = fields.value("level", std::string("Level"));
    safeZone_ = fields.value("safeZone", std::string("SafeZone"));
}

void SumoInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseInstaller::Inject(builder);
    std::vector<std::string> problems;
    const engine::json::ParseResult file =
        engine::json::ReadFile(services_->AssetsRoot() / "config" / "modes" / (config_ + ".json"));
    const engine::json::Json* sumoJson = file.Ok() ? engine::json::FindMember(file.value, "Sumo") : nullptr;
    auto config = std::make_shared<SumoGameModeConfig>(
        SumoGameModeConfig::FromJson(sumoJson ? *sumoJson : engine::json::Json::object(), problems));
    engine::scene::GameObject* levelObject = Scene().Find(level_, true);
    engine::scene::GameObject* zoneObject = Scene().Find(safeZone_, true);
    SumoLevelView* level = levelObject ? levelObject->GetComponent<SumoLevelView>() : nullptr;
    SafeZoneView* zone = zoneObject ? zoneObject->GetComponent<SafeZoneView>() : nullptr;
    if (!level) problems.push_back("SumoInstaller.level \"" + level_ + "\": no SumoLevelView");
    if (!zone) problems.push_back("SumoInstaller.safeZone \"" + safeZone_ + "\": no SafeZoneView");
    if (level) {
        for (std::string& problem : level->Validate()) problems.push_back(std::move(problem));
    }
    if (!problems.empty()) {
        for (const std::string& problem : problems) spdlog::error("Sumo mode '{}' refused: {}", config_, problem);
        return;
    }

    builder.RegisterInstance(std::shared_ptr<const SumoGameModeConfig>(config));
    builder.Register<SumoModel>(Lifetime::Singleton, [zone, level](Resolver&) {
        return std::make_shared<SumoModel>(*zone, *level);
    });
    builder.Register<gameplay::bots::BotFactory>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<SumoBotFactory>(r.Resolve<gameplay::bots::BaseBotFactory>(),
                                                r.Resolve<core::participants::PlayersModel>(), r.Resolve<SumoModel>(),
                                                r.Resolve<const SumoGameModeConfig>(),
                                                *r.Resolve<core::utilities::RandomSource>());
    });
    builder.Register<SumoGameModeController>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<SumoGameModeController>(r.Resolve<const SumoGameModeConfig>(), r.Resolve<SumoModel>(),
                                                        *r.Resolve<core::timers::TimerFactory>(),
                                                        *r.Resolve<core::utilities::RandomSource>());
    }).AsImplementedInterfaces();
    builder.Register<SumoSafeZoneController>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<SumoSafeZoneController>(r.Resolve<const SumoGameModeConfig>(), r.Resolve<SumoModel>(),
                                                        r.Resolve<core::participants::PlayersModel>(),
                                                        r.Resolve<engine::Clock>());
    }).AsImplementedInterfaces();
    builder.RegisterBuildCallback([](Resolver& r) {
        r.Resolve<SumoGameModeController>();
        r.Resolve<SumoSafeZoneController>();
    });
}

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
}

}  // namespace modes::sumo
