/*
 * Fills the menu scene's dependency container from a canvas that is already loaded. Inject finds
 * that canvas, wraps its layout in one shared view and registers factories that capture the view,
 * the template maker and a language getter. Those factories run when something is resolved, so a
 * missing screen shows up as an exception then and not while registering. The entry point pulls in
 * the router, the router pulls in the panel controllers, and ResolveNonLazy creates the objects
 * that this chain does not reach.
 */
#include "menu/MainMenuInstaller.h"

#include <memory>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "core/Data.h"
#include "core/currency/CurrencyModel.h"
#include "core/gameplayevents/QuestEventBus.h"
#include "core/gametime/SDKGameStateController.h"
#include "core/save/LoginDateController.h"
#include "core/sceneswitch/SceneSwitchController.h"
#include "core/sceneswitch/SceneSwitchModel.h"
#include "core/sdk/Time.h"
#include "core/stats/MatchResultStatUpdateController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/CanvasComponent.h"
#include "gameplay/cars/CarSelectionModel.h"
#include "gameplay/match/GameModeModel.h"
#include "gameplay/match/GameModeUpdateController.h"
#include "menu/MainMenuEntryPoint.h"
#include "menu/MainMenuUiManager.h"
#include "menu/MainMenuView.h"
#include "menu/MenuTemplates.h"
#include "menu/carstore/CarStoreModel.h"
#include "menu/common/MainMenuAdEventBus.h"
#include "menu/common/MainMenuGameModeConfig.h"
#include "menu/home/MenuHeaderController.h"
#include "progression/ads/AdPurchaseModel.h"
#include "progression/quests/CarCountController.h"
#include "progression/quests/QuestsConfig.h"
#include "ui/layout/UiWidgetKinds.h"

namespace menu {

using engine::di::Lifetime;
using engine::di::Resolver;

namespace {

// Turns the view's null result into an exception that names the missing path, because the panel
// factories need a reference. For "Home" the message ends in 'Screens/Home'.
ui::screens::UIScreen& RequireScreen(const MainMenuView& view, std::string_view name) {
    ui::screens::UIScreen* screen = view.Screen(name);
    if (!screen) throw std::runtime_error("the menu layout has no screen 'Screens/" + std::string(name) + "'");
    return *screen;
}

}  // namespace

// The lambda holds `services` by reference and each component made from it keeps a pointer to the
// same struct. A temporary passed here would therefore leave both dangling.
void MainMenuInstaller::RegisterComponents(engine::scene::ComponentRegistry& registry, const MenuServices& services) {
    registry.Register("MainMenuInstaller", [&services](engine::scene::GameObject& owner, const nlohmann::json&)
                                               -> engine::scene::Component& {
        return owner.AddComponent<MainMenuInstaller>(services);
    });
}

// Registers everything for the menu on top of what the base installer adds. The lambdas capture
// local shared pointers and plain pointers, not `this`, so they do not depend on this component
// once the method has returned.
void MainMenuInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseInstaller::Inject(builder);
    engine::world::CanvasComponent* canvas = nullptr;
    // Looks under each root object of the scene for the canvas that carries the menu layout. The
    // loop does not stop at a match, so with two such canvases the last one found is used.
    for (engine::scene::GameObject* root : Scene().RootObjects()) {
        for (auto* candidate : root->GetComponentsInChildren<engine::world::CanvasComponent>(true)) {
            if (candidate->Layout() == MainMenuView::kLayout) canvas = candidate;
        }
    }
    // An empty canvas counts as missing, since Child(0) below needs a first child. In either case
    // the method logs and returns with only the base registrations made.
    if (!canvas || canvas->GetCanvas().Root().ChildCount() == 0) {
        spdlog::error("MainMenuInstaller: no loaded canvas with the layout '{}' before the scene scope", MainMenuView::kLayout);
        return;
    }
    // shared_from_this joins the element's existing ownership, so the view can keep the layout
    // root alive without a second, competing reference count.
    std::shared_ptr<engine::ui::Element> layoutRoot = canvas->GetCanvas().Root().Child(0).shared_from_this();
    ui::layout::RunLayoutReady(*layoutRoot);
    auto view = std::make_shared<MainMenuView>(layoutRoot);
    auto templates = std::make_shared<MenuTemplates>(*services_->widgets, services_->assetsRoot);
    // Copied to a local so that the lambda captures the pointer by value. The language is asked
    // for at each call, so a change made during the run is seen at the next call; English is used
    // when the services or their getter are absent.
    ui::layout::UiServices* uiServices = services_->ui;
    auto language = [uiServices] {
        return uiServices && uiServices->language ? uiServices->language() : core::sdk::LanguageType::English;
    };
    // Holds the templates by shared pointer, which keeps them alive for as long as a panel view
    // keeps this function.
    auto makeTemplate = [templates](std::string_view layout) { return templates->Make(layout); };
    // Null when the run has no UI services; the mode selection view then receives a null tween
    // manager.
    engine::tween::TweenManager* tweens = uiServices ? uiServices->tweens : nullptr;

    // Exposed as the general UI event bus too, while the factories below resolve it by its
    // concrete type. Scoped lifetime matters here: the panels that raise requests and the router
    // that answers them must share one bus.
    builder.Register<common::MainMenuEventBus>(Lifetime::Scoped).As<ui::screens::UIEventBus>();
    builder.Register<common::MainMenuAdEventBus>(Lifetime::Scoped);

    // Written as a factory because the screen comes from the layout and not from the container;
    // the remaining arguments are resolved as usual.
    builder.Register<home::HomeScreenController>(Lifetime::Scoped, [view](Resolver& r) {
        return std::make_shared<home::HomeScreenController>(RequireScreen(*view, "Home"),
                                                            r.Resolve<common::MainMenuEventBus>(),
                                                            r.Resolve<gameplay::cars::CarSelectionModel>(),
                                                            r.Resolve<progression::quests::QuestsConfig>());
    });
    builder.Register<modeselection::GameModeSelectionPanelView>(Lifetime::Scoped, [view, makeTemplate, tweens, language](Resolver&) {
        return std::make_shared<modeselection::GameModeSelectionPanelView>(RequireScreen(*view, "GameModes"), makeTemplate,
                                                                           tweens, language);
    });
    // In this form the first type is the one to create and the rest are its constructor arguments
    // in order. A change to the constructor's parameters must be repeated in this list.
    builder.Register<modeselection::GameModeSelectionButtonsController, modeselection::GameModeSelectionPanelView,
                     core::currency::CurrencyModel, gameplay::match::GameModeModel, progression::ads::AdPurchaseModel>(
        Lifetime::Scoped);
    builder.Register<modeselection::GameModeSelectionPanelController, modeselection::GameModeSelectionPanelView,
                     core::sceneswitch::SceneSwitchModel, modeselection::GameModeSelectionButtonsController>(Lifetime::Scoped);
    builder.Register<carstore::CarSelectionPanelView>(Lifetime::Scoped, [view, makeTemplate](Resolver&) {
        return std::make_shared<carstore::CarSelectionPanelView>(RequireScreen(*view, "CarStore"), makeTemplate);
    });
    builder.Register<carstore::CarSelectionPanelController>(Lifetime::Scoped, [language](Resolver& r) {
        return std::make_shared<carstore::CarSelectionPanelController>(
            r.Resolve<carstore::CarSelectionPanelView>(), r.Resolve<carstore::CarStoreModel>(),
            r.Resolve<gameplay::cars::CarSelectionModel>(), r.Resolve<core::currency::CurrencyModel>(),
            r.Resolve<common::MainMenuAdEventBus>(), r.Resolve<common::MainMenuEventBus>(),
            r.Resolve<progression::ads::AdPurchaseModel>(), r.Resolve<core::Data>(), language);
    });
    // Needs two parts of the layout, the screen and the list inside it, and checks each before
    // use. The inner lambda gives the controller a fresh "menu_quest_entry" tree per call.
    builder.Register<progression::quests::QuestsPanelController>(Lifetime::Scoped, [view, templates, language](Resolver& r) {
        engine::ui::Element* list = view->QuestList();
        if (!list) throw std::runtime_error("the menu layout has no 'Screens/Quests/List'");
        return std::make_shared<progression::quests::QuestsPanelController>(
            RequireScreen(*view, "Quests"), *list, [templates] { return templates->Make("menu_quest_entry"); },
            r.Resolve<progression::quests::QuestsConfig>(), r.Resolve<core::gameplayevents::QuestEventBus>(), language);
    });

    // The dependency list follows the constructor of MainMenuUiManager: the bus, then home, mode
    // selection, car store and quests. Resolving the router therefore creates all four panel
    // controllers.
    builder.Register<MainMenuUiManager, common::MainMenuEventBus, home::HomeScreenController,
                     modeselection::GameModeSelectionPanelController, carstore::CarSelectionPanelController,
                     progression::quests::QuestsPanelController>(Lifetime::Scoped)
        .As<ui::screens::BaseUiManager>();
    // Takes the router as a dependency, so creating the header also creates the router and its
    // panels if they do not exist yet.
    builder.Register<home::MenuHeaderController>(Lifetime::Scoped, [view, language](Resolver& r) {
        engine::ui::Element* header = view->HeaderView();
        if (!header) throw std::runtime_error("the menu layout has no 'Header'");
        return std::make_shared<home::MenuHeaderController>(*header, r.Resolve<MainMenuUiManager>(),
                                                            r.Resolve<common::MainMenuEventBus>(),
                                                            r.Resolve<core::currency::CurrencyModel>(), language);
    }).AsImplementedInterfaces();

    // The mode configuration named here is registered further down. That order works because
    // dependencies are looked up on resolving, after registration is complete.
    builder.Register<gameplay::match::GameModeUpdateController, gameplay::match::BaseGameModeConfig,
                     gameplay::match::GameModeModel, core::gameplayevents::QuestEventBus>(Lifetime::Scoped);
    builder.Register<progression::quests::CarCountController, gameplay::cars::CarSelectionModel,
                     core::gameplayevents::QuestEventBus>(Lifetime::Scoped);
    builder.Register<core::save::LoginDateController>(Lifetime::Scoped, [](Resolver& r) {
        return std::make_shared<core::save::LoginDateController>(r.Resolve<core::save::LoginDateModel>(),
                                                                 r.Resolve<core::gameplayevents::QuestEventBus>(),
                                                                 r.Resolve<core::Data>(), r.Resolve<core::sdk::Time>());
    });
    builder.Register<core::stats::CoreLoopStartController, core::stats::CoreLoopModel>(Lifetime::Scoped)
        .AsImplementedInterfaces();

    // The same view object that the factories captured is registered, so switching input off acts
    // on the very canvas whose screens the panels use.
    builder.RegisterInstance(view).As<core::sceneswitch::IUiInputReceiver>();
    builder.RegisterInstance(std::make_shared<common::MainMenuGameModeConfig>()).As<gameplay::match::BaseGameModeConfig>();

    // Gathers the scene's controllers into one list, in this order. Resolve demands a
    // registration, while TryResolve allows for the scene switch and game state controllers being
    // absent, in which case their places in the list hold null.
    builder.RegisterEntryPoint<MainMenuEntryPoint>([](Resolver& r) {
        return std::make_shared<MainMenuEntryPoint>(std::initializer_list<std::shared_ptr<core::scopes::IController>>{
            r.Resolve<MainMenuUiManager>(), r.Resolve<gameplay::match::GameModeUpdateController>(),
            r.Resolve<progression::quests::CarCountController>(), r.TryResolve<core::sceneswitch::SceneSwitchController>(),
            r.Resolve<core::save::LoginDateController>(), r.TryResolve<core::gametime::SDKGameStateController>()});
    });
}

// Neither object is in the entry point's list or a dependency of anything registered by this
// installer, so without these calls they would not be created. The results can be dropped because
// scoped instances are kept by the scope.
void MainMenuInstaller::ResolveNonLazy(Resolver& resolver) {
    resolver.Resolve<home::MenuHeaderController>();
    resolver.Resolve<core::stats::CoreLoopStartController>();
}

}  // namespace menu
