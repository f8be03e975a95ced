/*
 * Wires the mode into a match scene's container. The component registry creates the installer and
 * fills its fields; Inject later loads the settings, finds the arena view and registers the bot
 * factory and the mines' controller around both. Those two are built by lambdas that resolve their
 * other dependencies only when run. A problem with the settings or the arena stops the mode's own
 * registrations.
 */
#include "modes/minearena/MineArenaInstaller.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/di/ContainerBuilder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/WorldServices.h"
#include "modes/minearena/ArenaMinesController.h"
#include "modes/minearena/MineArenaBotFactory.h"

namespace modes::minearena {

using engine::di::Lifetime;
using engine::di::Resolver;

// Must run before Inject, which uses both names to find the settings file and the arena object.
void MineArenaInstaller::ReadFields(const nlohmann::json& fields) {
    config_ = fields.value("config", std::string());
    arena_ = fields.value("arena", std::string("Arena"));
}

void MineArenaInstaller::Inject(engine::di::ContainerBuilder& builder) {
    // The base registrations come first, so they stay in place even if the mode is refused below.
    BaseInstaller::Inject(builder);
    std::vector<std::string> problems;
    const engine::json::ParseResult file =
        engine::json::ReadFile(services_->AssetsRoot() / "config" / "modes" / (config_ + ".json"));
    // A file that fails to read or has no such member gives null; an empty object then takes its
    // place, so the defaults apply without a problem being reported.
    const engine::json::Json* json = file.Ok() ? engine::json::FindMember(file.value, "MineArena") : nullptr;
    auto config = std::make_shared<MineArenaGameModeConfig>(
        MineArenaGameModeConfig::FromJson(json ? *json : engine::json::Json::object(), problems));
    engine::scene::GameObject* arenaObject = Scene().Find(arena_, true);
    MineArenaView* arena = arenaObject ? arenaObject->GetComponent<MineArenaView>() : nullptr;
    if (!arena) problems.push_back("MineArenaInstaller.arena \"" + arena_ + "\": no MineArenaView");
    // Settings and arena problems are gathered first, so one run logs them all. Past this check
    // the arena is not null, which the lambdas below rely on when they dereference it.
    if (!problems.empty()) {
        for (const std::string& problem : problems) spdlog::error("Mine arena mode '{}' refused: {}", config_, problem);
        return;
    }

    builder.RegisterInstance(std::shared_ptr<const MineArenaGameModeConfig>(config));
    // The lambda keeps the plain arena pointer, so the view must outlive the factory made from it.
    builder.Register<gameplay::bots::BotFactory>(Lifetime::Singleton, [arena](Resolver& r) {
        return std::make_shared<MineArenaBotFactory>(r.Resolve<gameplay::bots::BaseBotFactory>(), *arena,
                                                     r.Resolve<const MineArenaGameModeConfig>(),
                                                     *r.Resolve<core::utilities::RandomSource>());
    });
    builder.Register<ArenaMinesController>(Lifetime::Singleton, [arena](Resolver& r) {
        return std::make_shared<ArenaMinesController>(*arena, r.Resolve<const MineArenaGameModeConfig>(),
                                                      r.Resolve<core::gametime::GameTimeModel>(),
                                                      r.Resolve<core::participants::PlayersModel>(),
                                                      *r.Resolve<core::utilities::RandomSource>());
    }).AsImplementedInterfaces();
    // Resolving the controller once the container is built creates it even if no other object asks
    // for it.
    builder.RegisterBuildCallback([](Resolver& r) { r.Resolve<ArenaMinesController>(); });
}

// The lambdas hold the services by reference, so the services must outlive the registry's use of
// them.
void RegisterMineArenaComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services) {
    registry.Register("MineArenaInstaller", [&services](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                                -> engine::scene::Component& {
        auto& installer = owner.AddComponent<MineArenaInstaller>(services);
        // Fields are read before the component is handed back, so it already has its names when
        // Inject runs.
        installer.ReadFields(fields);
        return installer;
    });
    registry.Register("MineArenaView", [](engine::scene::GameObject& owner, const nlohmann::json&)
                                           -> engine::scene::Component& { return owner.AddComponent<MineArenaView>(); });
    registry.Register("DamagingObjectView", [&services](engine::scene::GameObject& owner, const nlohmann::json&)
                                                -> engine::scene::Component& {
        return owner.AddComponent<core::modeservices::DamagingObjectView>(services);
    });
}

}  // namespace modes::minearena
