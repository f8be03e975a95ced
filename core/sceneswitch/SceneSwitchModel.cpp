/*
 * Runs a scene change as a one-way state machine: a request moves Idle to Pending, a final step
 * moves to Switched, and nothing returns to Idle. In between, the model may wait for
 * FinishInterstitialPopup or for a listener of OnBeforeSwitchingToMenu. Closing the ad only
 * restores input and audio; the switch itself goes on through the stored callback. The final steps
 * end in Switch, which raises the events that others act on.
 */
#include "core/sceneswitch/SceneSwitchModel.h"

#include <spdlog/spdlog.h>

namespace core::sceneswitch {

SceneSwitchModel::SceneSwitchModel(config::ScenesConfig scenes, std::shared_ptr<platform::IInterstitialAd> interstitial,
                                   std::shared_ptr<sdk::Audio> audio, std::function<std::string()> activeSceneName,
                                   std::weak_ptr<IUiInputReceiver> input)
    : scenes_(std::move(scenes)),
      interstitial_(std::move(interstitial)),
      audio_(std::move(audio)),
      activeSceneName_(std::move(activeSceneName)),
      input_(std::move(input)) {}

bool SceneSwitchModel::BeginRequest(const char* request) {
    if (state_ != State::Idle) {
        spdlog::info("scene switch: {} ignored, a switch is already under way", request);
        return false;
    }
    state_ = State::Pending;
    return true;
}

// Only Switched is refused, so a final step also works straight from Idle, without a request.
bool SceneSwitchModel::BeginFinalStep(const char* step) {
    if (state_ == State::Switched) {
        spdlog::info("scene switch: {} ignored, the scene is already switching", step);
        return false;
    }
    state_ = State::Switched;
    interstitialPopupCallback_ = nullptr;
    return true;
}

void SceneSwitchModel::RequestStartGame() {
    // Checked before BeginRequest, so a missing mode leaves the state Idle and a later request can
    // still succeed.
    if (SelectedGameMode.empty()) {
        spdlog::error("scene switch: RequestStartGame without a selected match mode; ignored");
        return;
    }
    if (!BeginRequest("RequestStartGame")) return;
    StartGame(false);
}

void SceneSwitchModel::RequestGoToMainMenu() {
    if (!BeginRequest("RequestGoToMainMenu")) return;
    if (interstitial_ && interstitial_->IsReady()) {
        ShowInterstitial(kMenuPlacement, &SceneSwitchModel::GoToMainMenu);
        return;
    }
    // The state stays Pending until a listener calls a final step such as GoToMenuAfterPopup.
    OnBeforeSwitchingToMenu();
}

void SceneSwitchModel::RequestRestartScene() {
    if (!BeginRequest("RequestRestartScene")) return;
    if (interstitial_ && interstitial_->IsReady()) {
        ShowInterstitial(kRestartPlacement, &SceneSwitchModel::RestartScene);
        return;
    }
    RestartScene(false);
}

void SceneSwitchModel::ShowInterstitial(const char* placement, void (SceneSwitchModel::*continueWith)(bool)) {
    SetInputEnabled(false);
    if (audio_) audio_->SetPause(true);
    // Needs the model to be owned by a shared_ptr; otherwise this handle is empty and the
    // continuation does nothing.
    std::weak_ptr<SceneSwitchModel> weakSelf = weak_from_this();
    interstitialPopupCallback_ = [weakSelf, continueWith](bool afterPopup) {
        if (std::shared_ptr<SceneSwitchModel> self = weakSelf.lock()) ((*self).*continueWith)(afterPopup);
    };
    // The ad may outlive this scene: the close step checks every handle it uses.
    std::weak_ptr<IUiInputReceiver> weakInput = input_;
    // Held strongly, so the sound can be unpaused after the model is gone.
    std::shared_ptr<sdk::Audio> audio = audio_;
    interstitial_->Show(placement, [weakSelf, weakInput, audio] {
        if (std::shared_ptr<SceneSwitchModel> self = weakSelf.lock()) {
            self->OnInterstitialAdFinished();
            return;
        }
        if (std::shared_ptr<IUiInputReceiver> input = weakInput.lock()) input->SetInputEnabled(true);
        if (audio) audio->SetPause(false);
    });
}

void SceneSwitchModel::FinishInterstitialPopup() {
    // Moved to a local first, because the final step it calls clears interstitialPopupCallback_,
    // which would destroy the function while it runs. A second call finds it empty.
    std::function<void(bool)> callback = std::move(interstitialPopupCallback_);
    interstitialPopupCallback_ = nullptr;
    if (callback) callback(false);
}

void SceneSwitchModel::OnInterstitialAdFinished() {
    SetInputEnabled(true);
    if (audio_) audio_->SetPause(false);
}

void SceneSwitchModel::SetInputEnabled(bool enabled) {
    if (std::shared_ptr<IUiInputReceiver> input = input_.lock()) input->SetInputEnabled(enabled);
}

void SceneSwitchModel::Switch(const std::string& sceneName, bool endsCoreLoop) {
    // Repeated here because the continuation can run before the ad's close step.
    SetInputEnabled(true);
    if (audio_) audio_->SetPause(false);
    // The state is already Switched when these events fire, so a request made by a listener is
    // ignored. The load request is raised last, after the other two events.
    if (endsCoreLoop) CoreLoopEnded();
    PreSceneSwitch(sceneName);
    SwitchSceneRequest(sceneName);
}

void SceneSwitchModel::StartGame(bool) {
    if (!BeginFinalStep("StartGame")) return;
    Switch(SelectedGameMode, false);
}

void SceneSwitchModel::GoToMainMenu(bool) {
    if (!BeginFinalStep("GoToMainMenu")) return;
    Switch(scenes_.MainMenuSceneName, true);
}

void SceneSwitchModel::GoToMenuAfterPopup(bool afterPopup) {
    GoToMainMenu(afterPopup);
}

void SceneSwitchModel::RestartScene(bool) {
    if (!BeginFinalStep("RestartScene")) return;
    // The active scene's name is asked for only now, at the final step, not when the restart was
    // requested.
    Switch(activeSceneName_ ? activeSceneName_() : std::string{}, false);
}

}  // namespace core::sceneswitch
