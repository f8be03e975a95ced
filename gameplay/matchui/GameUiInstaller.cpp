/*
 * Builds the match interface's part of the scene container: it finds the canvas, binds the view at
 * its root and registers the views, their controllers and what drives them. If the canvas or the
 * layout isn't usable, it logs an error and registers none of these. The factories run later, when
 * the container resolves them; the entry point's factory asks for the manager, whose own factory
 * asks for the panel controllers.
 */
#include "gameplay/matchui/GameUiInstaller.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/gametime/PauseController.h"
#include "core/settings/SettingsModel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/CanvasComponent.h"
#include "gameplay/matchui/GameUiEntryPoint.h"
#include "gameplay/matchui/GameUiManager.h"
#include "gameplay/matchui/GameUiServices.h"
#include "gameplay/matchui/GameUiView.h"
#include "gameplay/matchui/MatchCanvasInputReceiver.h"
#include "gameplay/matchui/ResurrectionPopupController.h"
#include "ui/layout/UiWidgetKinds.h"

namespace gameplay::matchui {

using engine::di::Lifetime;
using engine::di::Resolver;

namespace {

// The HUD counter for the core's player counter, harmless once the HUD is gone.
class HudPlayerCounter final : public core::participants::IPlayerCounterView {
public:
    explicit HudPlayerCounter(PlayerCounterView* view) : view_(view) {}
    void SetCount(int count) override {
        if (PlayerCounterView* view = view_.Get()) view->SetCount(count);
    }

private:
    engine::ui::WidgetRef<PlayerCounterView> view_;
};

// The empty deleter lets the container hold a widget that the canvas owns: releasing the pointer
// frees nothing, and holding it doesn't keep the widget alive.
template <typename T>
std::shared_ptr<T> Borrowed(T* widget) {
    // Views live with the canvas; they are only dereferenced while the scene builds.
    return std::shared_ptr<T>(widget, [](T*) {});
}

}  // namespace

GameOverPanelController::Services ResolveGameOverServices(Resolver& r) {
    GameOverPanelController::Services s;
    // The controller uses the scene switch, currency, rating and mode config without null tests,
    // so they are resolved as required.
    s.sceneSwitch = r.Resolve<core::sceneswitch::SceneSwitchModel>();
    s.currency = r.Resolve<core::currency::CurrencyModel>();
    s.rating = r.Resolve<core::progressionservices::RatingModel>();
    s.matchResult = r.Resolve<core::state::MatchResultModel>();
    s.gameModeConfig = r.Resolve<match::BaseGameModeConfig>();
    // From here on a service may be missing; the controller tests each of these for null before
    // use.
    s.tutorial = r.TryResolve<core::participants::TutorialModel>();
    s.leaderboard = r.TryResolve<services::leaderboard::NakamaService>();
    s.language = r.TryResolve<core::sdk::Language>();
    s.tasks = r.TryResolve<engine::tasks::TaskScheduler>();
    return s;
}

// A missing key keeps the name already set; a value of the wrong type makes nlohmann throw.
void GameUiInstaller::ReadFields(const nlohmann::json& fields) { canvasObject_ = fields.value("canvas", canvasObject_); }

engine::world::CanvasComponent* GameUiInstaller::FindCanvas() const {
    engine::scene::GameObject* object = Scene().Find(canvasObject_, true);
    return object != nullptr ? object->GetComponent<engine::world::CanvasComponent>() : nullptr;
}

void GameUiInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseInstaller::Inject(builder);
    engine::world::CanvasComponent* canvas = FindCanvas();
    // The view is looked for on the canvas root's first child, and the count is tested first
    // because Child(0) needs one to exist.
    engine::ui::Element* layoutRoot =
        canvas != nullptr && canvas->GetCanvas().Root().ChildCount() > 0 ? &canvas->GetCanvas().Root().Child(0) : nullptr;
    GameUiView* view = layoutRoot != nullptr ? layoutRoot->GetWidget<GameUiView>() : nullptr;
    // One test covers a missing object, a missing canvas, an empty canvas and a root without the
    // view, so all four give the same message.
    if (view == nullptr) {
        spdlog::error("GameUiInstaller: no loaded canvas '{}' with a GameUiView at its root before the scene scope",
                      canvasObject_);
        return;
    }
    ui::layout::RunLayoutReady(*layoutRoot);
    // Bind comes before the first registration below, so a layout that fails leaves none of this
    // interface in the container.
    if (!view->Bind(*services_->tweens)) {
        spdlog::error("GameUiInstaller: the match interface's layout is incomplete; no match interface");
        return;
    }

    // 1-3: the views, and the canvas's raycaster as the scene's interface input.
    builder.RegisterInstance(Borrowed(view)).As<ISettingsPanelReference>();
    builder.RegisterInstance(Borrowed(view->Hud()));
    builder.RegisterInstance(Borrowed(view->ResurrectionPopup()));
    // Hud() is dereferenced untested here and in the HUD factory, so a true result from Bind has
    // to mean that a HUD exists.
    builder.RegisterInstance(std::shared_ptr<core::participants::IPlayerCounterView>(
        std::make_shared<HudPlayerCounter>(view->Hud()->PlayerCounter())));
    builder.RegisterInstance(std::make_shared<MatchCanvasInputReceiver>(canvas->GetGameObject().Handle()))
        .As<core::sceneswitch::IUiInputReceiver>();

    // 5-7: the bus, the manager and the panels.
    builder.Register<GameUIEventBus>(Lifetime::Singleton).As<ui::screens::UIEventBus>();
    RegisterGameOverPanel(builder, *view);
    // A WidgetRef can tell that its widget is gone, which a raw pointer captured for a later call
    // could not.
    engine::ui::WidgetRef<GameUiView> ref(view);
    builder.Register<GameOverAnimationController>(Lifetime::Scoped, [ref](Resolver& r) {
        return std::make_shared<GameOverAnimationController>(*RequireView(ref)->GameOverAnimation(),
                                                             r.TryResolve<match::BaseGameModeConfig>());
    });
    builder.Register<PausePanelController>(Lifetime::Scoped, [ref](Resolver& r) {
        return std::make_shared<PausePanelController>(r.Resolve<GameUIEventBus>(), *RequireView(ref)->PausePanel(),
                                                      r.TryResolve<core::participants::TutorialModel>());
    });
    builder.Register<SettingsPanelController>(Lifetime::Scoped, [ref](Resolver& r) {
        return std::make_shared<SettingsPanelController>(*RequireView(ref), r.TryResolve<core::settings::SettingsModel>(),
                                                         r.Resolve<GameUIEventBus>());
    });
    builder.Register<GameHudController>(Lifetime::Scoped, [ref](Resolver& r) {
        // Held weakly, so the HUD's callback doesn't keep the pause controller alive; with none
        // registered, or after it is gone, the callback does nothing.
        std::weak_ptr<core::gametime::PauseController> pause = r.TryResolve<core::gametime::PauseController>();
        return std::make_shared<GameHudController>(*RequireView(ref)->Hud(), [pause] {
            if (auto controller = pause.lock()) controller->OnPauseInput();
        });
    });
    builder.Register<ResurrectionPopupController>(Lifetime::Scoped, [ref](Resolver& r) {
        return std::make_shared<ResurrectionPopupController>(*RequireView(ref)->ResurrectionPopup(),
                                                             r.Resolve<match::ResurrectionModel>(),
                                                             r.Resolve<core::state::MatchStateModel>(),
                                                             r.Resolve<core::state::MatchResultModel>());
    }).As<match::IResurrectionPopup>();
    builder.Register<GameUiManager>(Lifetime::Scoped, [](Resolver& r) {
        GameUiManager::Panels panels;
        // Resolving the panels here creates them before the manager. Their scoped lifetime gives
        // the entry point the same instances within one scope, so both work on one set of
        // controllers.
        panels.gameOver = r.Resolve<GameOverPanelController>();
        panels.pause = r.Resolve<PausePanelController>();
        panels.settings = r.Resolve<SettingsPanelController>();
        panels.hud = r.Resolve<GameHudController>();
        panels.resurrectionPopup = r.Resolve<ResurrectionPopupController>();
        panels.gameOverAnimation = r.Resolve<GameOverAnimationController>();
        return std::make_shared<GameUiManager>(r.Resolve<GameUIEventBus>(), std::move(panels),
                                               r.Resolve<core::state::MatchStateModel>(),
                                               r.Resolve<core::state::MatchResultModel>(),
                                               r.TryResolve<core::sceneswitch::SceneSwitchModel>(),
                                               r.TryResolve<core::gametime::PauseModel>());
    }).As<ui::screens::BaseUiManager>();

    // 8: the entry point.
    builder.RegisterEntryPoint<GameUiEntryPoint>([](Resolver& r) {
        // The order here is the order in which the entry point adds the controllers. The HUD
        // controller is not among them; here it goes to the manager alone.
        return std::make_shared<GameUiEntryPoint>(std::initializer_list<std::shared_ptr<core::scopes::IController>>{
            r.Resolve<GameUiManager>(), r.Resolve<GameOverPanelController>(), r.Resolve<PausePanelController>(),
            r.Resolve<SettingsPanelController>(), r.Resolve<GameOverAnimationController>(),
            r.Resolve<ResurrectionPopupController>()});
    });
}

void GameUiInstaller::RegisterGameOverPanel(engine::di::ContainerBuilder& builder, GameUiView& view) {
    // Refers to the results panel itself, not to the whole view as the other panel factories do.
    // The services are resolved inside the factory, so they need not be registered before this
    // call.
    engine::ui::WidgetRef<GameOverPanelView> panel(view.GameOverPanel());
    builder.Register<GameOverPanelController>(Lifetime::Scoped, [panel](Resolver& r) {
        return std::make_shared<GameOverPanelController>(*RequireView(panel), ResolveGameOverServices(r));
    });
}

}  // namespace gameplay::matchui
