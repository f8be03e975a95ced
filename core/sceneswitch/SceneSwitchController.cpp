/*
 * Connects the model's switch events to the popups, the app state and the scene loader. A menu
 * request without an interstitial reaches TryShowTimedPopup, which either continues at once or
 * waits for PopupClosed. Both ways end in GoToMenuAfterPopup, and the model then raises
 * SwitchSceneRequest, which leads to the load. The callbacks capture a raw this, so the controller
 * has to outlive its connections.
 */
#include "core/sceneswitch/SceneSwitchController.h"

#include <spdlog/spdlog.h>

namespace core::sceneswitch {

SceneSwitchController::SceneSwitchController(std::shared_ptr<SceneSwitchModel> model,
                                             std::shared_ptr<state::AppStateModel> appState,
                                             std::shared_ptr<menuservices::InterstitialPopupModel> popups,
                                             std::shared_ptr<participants::TutorialModel> tutorial,
                                             std::function<void(const std::string&)> loadScene)
    : model_(std::move(model)),
      appState_(std::move(appState)),
      popups_(std::move(popups)),
      tutorial_(std::move(tutorial)),
      loadScene_(std::move(loadScene)) {
    if (popups_) {
        connections_.Add(popups_->AdPopupUnavailable.Connect([this] { model_->FinishInterstitialPopup(); }));
        connections_.Add(popups_->PopupClosed.Connect([this] {
            // Closes of popups that TryShowTimedPopup did not show are skipped: GoToMenuAfterPopup
            // would leave the scene even when the model is idle.
            if (!waitingForPopup_) return;
            waitingForPopup_ = false;
            model_->GoToMenuAfterPopup(true);
        }));
    }
    connections_.Add(model_->OnBeforeSwitchingToMenu.Connect([this] { TryShowTimedPopup(); }));
    connections_.Add(model_->SwitchSceneRequest.Connect([this](const std::string& name) {
        sceneToLoad_ = name;
        LoadNewScene();
    }));
}

void SceneSwitchController::TryShowTimedPopup() {
    const bool tutorialActive = tutorial_ && tutorial_->IsTutorialActive();
    if (!popups_ || !popups_->IsTimedPopupReady() || tutorialActive) {
        // The menu request has already made the model pending, so without this call it would
        // ignore later requests.
        model_->GoToMenuAfterPopup(false);
        return;
    }
    // Set before showing, so a close raised inside ShowTimedPopup still counts.
    waitingForPopup_ = true;
    popups_->ShowTimedPopup();
}

void SceneSwitchController::LoadNewScene() {
    if (appState_) appState_->StartSwitchingScenes();
    if (sceneToLoad_.empty()) {
        spdlog::error("scene switch: no scene name to load (is a match mode selected?)");
        return;
    }
    if (loadScene_) loadScene_(sceneToLoad_);
}

}  // namespace core::sceneswitch
