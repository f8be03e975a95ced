/*
 * Wires the mode into a match scope from a settings file and two named scene objects. ReadFields
 * must run first, since Inject uses the names it stores. Inject works in two halves: it reads and
 * checks everything while gathering problems, and registers only if there are none. The registered
 * factories run later, when something resolves them, and share one model between the controller,
 * the revive and the bots. The registration function at the end lets scene data create these
 * components by name.
 */
#include "modes/colortiles/ColorTilesGameModeInstaller.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/localization/LanguageUpdater.h"
#include "core/timers/TimerFactory.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/WorldServices.h"
#include "modes/colortiles/ColorTilesBotFactory.h"
#include "modes/colortiles/ColorTilesGameModeController.h"
#include "modes/colortiles/ColorTilesHudView.h"
#include "gameplay/matchui/GameHudView.h"
#include "modes/colortiles/ColorTilesResurrectionController.h"
#include "modes/colortiles/ColorTilesRootView.h"

namespace modes::colortiles {

using engine::di::Lifetime;
using engine::di::Resolver;

// Absent fields take the defaults given here, while a field that is present but not a string makes
// value() throw.
void ColorTilesGameModeInstaller::ReadFields(const nlohmann::json& fields) {
    config_ = fields.value("config", std::string());
    tilesRoot_ = fields.value("tilesRoot", std::string("Tiles"));
    hud_ = fields.value("hud", std::string("ColorTilesHud"));
}

void ColorTilesGameModeInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseInstaller::Inject(builder);
    std::vector<std::string> problems;
    const engine::json::ParseResult file =
        engine::json::ReadFile(services_->AssetsRoot() / "config" / "modes" / (config_ + ".json"));
    // An unreadable file and one without this member both end as an empty object. FromJson then
    // reports the missing colours and rounds, so either case is refused.
    const engine::json::Json* json = file.Ok() ? engine::json::FindMember(file.value, "ColorTiles") : nullptr;
    auto config = std::make_shared<ColorTilesGameModeConfig>(
        ColorTilesGameModeConfig::FromJson(json ? *json : engine::json::Json::object(), problems));
    // A missing BotLogicConfig is refused like a wrong type. ColorTilesBotFactory tests the
    // steering again for each bot it makes.
    const engine::json::Json* logic = file.Ok() ? engine::json::FindMember(file.value, "BotLogicConfig") : nullptr;
    const std::string logicType = logic ? engine::json::ReadString(*logic, "BotLogicType") : std::string();
    if (logicType != "Line") {
        problems.push_back("BotLogicConfig.BotLogicType \"" + logicType + "\": Colour tiles bots must be \"Line\"");
    }
    engine::scene::GameObject* rootObject = Scene().Find(tilesRoot_, true);
    ColorTilesRootView* root = rootObject ? rootObject->GetComponent<ColorTilesRootView>() : nullptr;
    // The tile list is looked at only when the root was found, so a missing root gives one message
    // and is not dereferenced.
    if (!root) {
        problems.push_back("ColorTilesGameModeInstaller.tilesRoot \"" + tilesRoot_ + "\": no ColorTilesRootView");
    } else if (root->TileViews().empty()) {
        problems.push_back("ColorTilesRootView.TileViews: must hold at least 1 tile");
    }
    engine::scene::GameObject* hudObject = Scene().Find(hud_, true);
    ColorTilesHudView* hudView = hudObject ? hudObject->GetComponent<ColorTilesHudView>() : nullptr;
    ui::views::InfoPanelView* colorPanel = hudView ? hudView->ColorPanel() : nullptr;
    // Only a warning: the controller accepts a null panel and still runs the rounds.
    if (!colorPanel) spdlog::warn("Colour tiles mode '{}': no colour panel on \"{}\"; the safe colour is not named", config_, hud_);
    // All problems are logged together, so one run shows everything to correct. The base installer
    // has already done its part by now; the return skips just this mode's registrations.
    if (!problems.empty()) {
        for (const std::string& problem : problems) spdlog::error("Colour tiles mode '{}' refused: {}", config_, problem);
        return;
    }

    // Registered as const because the model's factory resolves exactly that type.
    builder.RegisterInstance(std::shared_ptr<const ColorTilesGameModeConfig>(config));
    // The lambda keeps a plain pointer to the root view, which must still exist when the model is
    // first resolved. The model copies the list of tile pointers but holds RandomSource by
    // reference, so that source has to outlive it.
    builder.Register<ColorTilesModel>(Lifetime::Singleton, [root](Resolver& r) {
        return std::make_shared<ColorTilesModel>(r.Resolve<const ColorTilesGameModeConfig>(),
                                                 *r.Resolve<core::timers::TimerFactory>(), root->TileViews(),
                                                 *r.Resolve<core::utilities::RandomSource>());
    }).As<gameplay::match::IMatchEndState>().AsImplementedInterfaces();
    // The countdown on the match HUD's timer bar, when the scene has the match HUD.
    builder.Register<ColorTilesGameModeController>(Lifetime::Singleton, [colorPanel](Resolver& r) {
        // TryResolve leaves the pointer null in a scene without the match HUD, and the controller
        // then runs with no timer bar.
        std::shared_ptr<gameplay::matchui::GameHudView> hud = r.TryResolve<gameplay::matchui::GameHudView>();
        return std::make_shared<ColorTilesGameModeController>(r.Resolve<ColorTilesModel>(),
                                                              r.TryResolve<core::localization::LanguageUpdater>(),
                                                              hud ? hud->TimerPanel() : nullptr, colorPanel);
    }).AsImplementedInterfaces();
    // The revive restarts the round, in place of the base revive.
    builder.Register<ColorTilesResurrectionController>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<ColorTilesResurrectionController>(
            r.Resolve<gameplay::match::ResurrectionModel>(), r.Resolve<core::participants::PlayersModel>(),
            r.Resolve<core::state::MatchStateModel>(), r.Resolve<ColorTilesModel>());
    }).As<gameplay::match::BaseResurrectionController>();
    // Registered under the BotFactory base type, so code that asks for that type gets Colour tiles
    // bots. The factory wraps the base one and shares the singleton model.
    builder.Register<gameplay::bots::BotFactory>(Lifetime::Singleton, [](Resolver& r) {
        return std::make_shared<ColorTilesBotFactory>(r.Resolve<gameplay::bots::BaseBotFactory>(),
                                                      r.Resolve<ColorTilesModel>());
    });
    // Creates the controller, and through it the model, even if nothing else asks for them.
    builder.RegisterBuildCallback([](Resolver& r) { r.Resolve<ColorTilesGameModeController>(); });
}

// The installer's creator captures the services by reference and may run at any later scene load,
// so they must outlive the registry's use of it.
void RegisterColorTilesComponents(engine::scene::ComponentRegistry& registry, engine::world::WorldServices& services) {
    registry.Register("ColorTilesGameModeInstaller", [&services](engine::scene::GameObject& owner,
                                                                 const nlohmann::json& fields) -> engine::scene::Component& {
        auto& installer = owner.AddComponent<ColorTilesGameModeInstaller>(services);
        // The fields are read before the component is handed back, so Inject finds the names set.
        installer.ReadFields(fields);
        return installer;
    });
    registry.Register("ColorTilesRootView", [](engine::scene::GameObject& owner, const nlohmann::json&)
                                                -> engine::scene::Component& { return owner.AddComponent<ColorTilesRootView>(); });
    registry.Register("ColorTilesHudView", [](engine::scene::GameObject& owner, const nlohmann::json& fields)
                                               -> engine::scene::Component& {
        auto& hud = owner.AddComponent<ColorTilesHudView>();
        hud.ReadFields(fields);
        return hud;
    });
    registry.Register("ColorTileView", [](engine::scene::GameObject& owner, const nlohmann::json&)
                                           -> engine::scene::Component& { return owner.AddComponent<ColorTileView>(); });
}

}  // namespace modes::colortiles
