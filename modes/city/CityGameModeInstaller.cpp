/*
 * Sets up the City mode's scope on top of the base installer and makes the installer creatable
 * from scene data. The registered factory adds the component to its owner and reads its fields;
 * Inject later adds the mode's entry point to the base registrations.
 */
#include "modes/city/CityGameModeInstaller.h"

#include <nlohmann/json.hpp>

#include "engine/di/ContainerBuilder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "gameplay/match/MatchResultAnalyticSender.h"
#include "modes/city/CityGameModeEntryPoint.h"

namespace modes::city {

using engine::di::Resolver;
using namespace gameplay::match;

void CityGameModeInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseGameModeInstaller::Inject(builder);
    builder.RegisterEntryPoint<CityGameModeEntryPoint>([](Resolver&) { return std::make_shared<CityGameModeEntryPoint>(); });
}

void CityGameModeInstaller::RegisterAnalytics(engine::di::ContainerBuilder& builder) {
    // Replaces the base choice of sender, since this override does not call the base version.
    RegisterMatchAnalytics<gameplay::match::MatchResultAnalyticSenderNoProgress>(builder);
}

void RegisterCityComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services) {
    // The services are captured by reference, so they must outlive the registry's use of this
    // factory.
    registry.Register("CityGameModeInstaller", [&services](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                                   -> engine::scene::Component& {
        auto& installer = owner.AddComponent<CityGameModeInstaller>(services);
        installer.ReadFields(fields);
        return installer;
    });
}

}  // namespace modes::city
