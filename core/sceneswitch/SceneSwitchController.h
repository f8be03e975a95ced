#pragma once

#include <memory>
#include <string>

#include "core/menuservices/InterstitialPopupModel.h"
#include "core/participants/TutorialModel.h"
#include "core/sceneswitch/SceneSwitchModel.h"
#include "core/scopes/IController.h"
#include "core/state/AppStateModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"

namespace core::sceneswitch {

// Carries out the switches of its scene's SceneSwitchModel: marks the app as switching and
// loads the scene (replacing the current one), and shows a due timed offer on the way to
// the menu when no interstitial came.
class SceneSwitchController : public scopes::IController, public engine::di::IDisposable {
public:
    // `loadScene` queues a single-scene load by name.
    SceneSwitchController(std::shared_ptr<SceneSwitchModel> model, std::shared_ptr<state::AppStateModel> appState,
                          std::shared_ptr<menuservices::InterstitialPopupModel> popups,
                          std::shared_ptr<participants::TutorialModel> tutorial,
                          std::function<void(const std::string&)> loadScene);

    void Dispose() override { connections_.Clear(); }

    bool IsWaitingForPopup() const { return waitingForPopup_; }
    const std::string& SceneToLoad() const { return sceneToLoad_; }

private:
    void TryShowTimedPopup();
    void LoadNewScene();

    std::shared_ptr<SceneSwitchModel> model_;
    std::shared_ptr<state::AppStateModel> appState_;
    std::shared_ptr<menuservices::InterstitialPopupModel> popups_;
    std::shared_ptr<participants::TutorialModel> tutorial_;
    std::function<void(const std::string&)> loadScene_;
    bool waitingForPopup_ = false;
    std::string sceneToLoad_;
    engine::ConnectionList connections_;
};

}  // namespace core::sceneswitch
