#include "modes/city/CityGameModeInstaller.h"

#include <nlohmann/json.hpp>

#include "core/gametime/GameTimeModel.h"
#include "core/stats/GameStatsModel.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "gameplay/match/CatalogueMatchAnalytics.h"
#include "gameplay/match/GameplayTimeAnalyticSender.h"
#include "gameplay/match/MatchResultAnalyticSender.h"
#include "gameplay/match/ResurrectionModel.h"
#include "modes/city/CityGameModeEntryPoint.h"

namespace modes::city {

using engine::di::Lifetime;
using engine::di::Resolver;
using namespace gameplay::match;

void CityGameModeInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseGameModeInstaller::Inject(builder);
    builder.RegisterEntryPoint<CityGameModeEntryPoint>([](Resolver&) { return std::make_shared<CityGameModeEntryPoint>(); });
}

void CityGameModeInstaller::RegisterAnalytics(engine::di::ContainerBuilder& builder) {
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

void RegisterCityComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services) {
    registry.Register("CityGameModeInstaller", [&services](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                                   -> engine::scene::Component& {
        auto& installer = owner.AddComponent<CityGameModeInstaller>(services);
        installer.ReadFields(fields);
        return installer;
    });
}

}  // namespace modes::city
