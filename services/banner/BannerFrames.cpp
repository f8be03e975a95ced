/*
 * Chooses a banner frame by the active scene's name, builds its overlay canvas, view and
 * controller, and takes them down again. The building happens in the entry-point factory, when the
 * container creates the object, so Start has only the controller left to start. Dispose undoes it
 * and is also run by the destructor.
 */
#include "services/banner/BannerFrames.h"

#include <spdlog/spdlog.h>

#include "core/config/GameConfig.h"
#include "core/menuservices/InterstitialPopupModel.h"
#include "core/participants/TutorialModel.h"
#include "core/state/AppStateModel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/CanvasComponent.h"
#include "services/banner/GameplayBannerAdController.h"
#include "services/banner/MainMenuBannerAdController.h"
#include "ui/screens/BaseUiManager.h"
#include "ui/screens/UIEventBus.h"

namespace services::banner {

// The empty name is ruled out first, so it cannot match a scene name left blank in the config. The
// menu is compared before the game modes, so a name listed in both places gives Menu.
BannerScene BannerFrames::SceneKind(const std::string& sceneName, const core::config::ScenesConfig& scenes) {
    if (sceneName.empty()) return BannerScene::None;
    if (sceneName == scenes.MainMenuSceneName) return BannerScene::Menu;
    for (const core::config::GameModeInfoConfig& mode : scenes.GameModesInfo) {
        for (const core::config::SubModeInfo& subMode : mode.SubModes) {
            if (subMode.SceneName == sceneName) return BannerScene::Match;
        }
    }
    return BannerScene::None;
}

void BannerFrames::InstallScene(engine::di::ContainerBuilder& builder, Environment env) {
    builder.RegisterEntryPoint<BannerFrames>([env](engine::di::Resolver& r) -> std::shared_ptr<BannerFrames> {
        // Stands in for a frame where none is wanted: the container still gets an object rather
        // than null, and with every member empty its Start and Dispose do nothing and IsActive is
        // false.
        auto idle = [] { return std::make_shared<BannerFrames>(nullptr, engine::scene::ObjectHandle{}, nullptr, nullptr); };
        std::shared_ptr<core::config::GameConfig> config = r.TryResolve<core::config::GameConfig>();
        if (!env.scene || !env.world || !config) return idle();
        const BannerScene kind = SceneKind(env.scene->ActiveSceneName(), config->ScenesConfig);
        std::shared_ptr<ui::screens::BaseUiManager> uiManager = r.TryResolve<ui::screens::BaseUiManager>();
        if (kind == BannerScene::None || !uiManager) return idle();

        engine::scene::GameObject& object = env.scene->CreateObject(kObjectName);
        auto& canvas = object.AddComponent<engine::world::CanvasComponent>(*env.world);
        canvas.SetSortOrder(kSortOrder);
        canvas.LoadLayout(kind == BannerScene::Menu ? kTopLayout : kBottomLayout);
        engine::scene::ComponentHandle<engine::world::CanvasComponent> handle =
            canvas.HandleAs<engine::world::CanvasComponent>();
        // The view is shared and may outlive the canvas, so the callback looks the component up
        // through its handle each time and falls back to a scale of 1 once it is gone.
        auto view = std::make_shared<BannerAdCanvasView>(canvas.GetCanvas().Root(), [handle] {
            engine::world::CanvasComponent* c = handle.Get();
            return c ? c->GetCanvas().ScaleFactor() : 1.0f;
        });

        // The popup model and the event bus are optional here, unlike the navigator above: a null
        // result is handed on to the controller as it is.
        std::shared_ptr<core::menuservices::InterstitialPopupModel> popups =
            r.TryResolve<core::menuservices::InterstitialPopupModel>();
        std::shared_ptr<ui::screens::UIEventBus> bus = r.TryResolve<ui::screens::UIEventBus>();
        std::shared_ptr<const core::menuservices::InterstitialPopupsConfig> popupsConfig = config->InterstitialPopupsConfig;
        std::shared_ptr<BannerAdController> controller;
        if (kind == BannerScene::Menu) {
            controller = std::make_shared<MainMenuBannerAdController>(
                uiManager, r.TryResolve<core::state::AppStateModel>(), view, popups, bus, popupsConfig);
        } else {
            controller = std::make_shared<GameplayBannerAdController>(
                uiManager, view, popups, bus, popupsConfig, r.TryResolve<core::participants::TutorialModel>());
        }
        return std::make_shared<BannerFrames>(env.scene, object.Handle(), view, controller);
    });
}

BannerFrames::BannerFrames(engine::scene::SceneManager* scene, engine::scene::ObjectHandle overlay,
                           std::shared_ptr<BannerAdCanvasView> view, std::shared_ptr<BannerAdController> controller)
    : scene_(scene), overlay_(overlay), view_(std::move(view)), controller_(std::move(controller)) {}

BannerFrames::~BannerFrames() { Dispose(); }

void BannerFrames::Start() {
    if (controller_) controller_->Start();
}

void BannerFrames::Dispose() {
    // The controller goes first because it works on the view, and the overlay object is destroyed
    // last. Clearing the pointers makes a second call harmless, which matters because the
    // destructor calls Dispose after the container may have done so.
    if (controller_) controller_->Dispose();
    controller_.reset();
    view_.reset();
    if (scene_) {
        if (engine::scene::GameObject* object = overlay_.Get()) scene_->Destroy(*object);
    }
    scene_ = nullptr;
}

}  // namespace services::banner
