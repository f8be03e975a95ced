/*
 * Turns signals from the interface bus, the match state, the pause model and the panel buttons
 * into panel switches. Subscribe wires them up, and ShowForState picks the panel for a match
 * state, both when the state changes and when a pause ends. A restart or menu choice made on the
 * pause panel waits in finishMatchAction_ until the results panel's OK button carries it out.
 */
#include "gameplay/matchui/GameUiManager.h"

namespace gameplay::matchui {

using core::state::MatchResult;
using core::state::MatchState;

// The base is initialised before the members, so it reads panels.hud while the struct is still
// whole; only then is the struct moved into panels_. The body has to use panels_, because the
// parameter has been moved from by then.
GameUiManager::GameUiManager(std::shared_ptr<GameUIEventBus> bus, Panels panels,
                             std::shared_ptr<core::state::MatchStateModel> matchState,
                             std::shared_ptr<core::state::MatchResultModel> matchResult,
                             std::shared_ptr<core::sceneswitch::SceneSwitchModel> sceneSwitch,
                             std::shared_ptr<core::gametime::PauseModel> pause)
    : BaseUiManager(panels.hud),
      bus_(std::move(bus)),
      panels_(std::move(panels)),
      matchState_(std::move(matchState)),
      matchResult_(std::move(matchResult)),
      sceneSwitch_(std::move(sceneSwitch)),
      pause_(std::move(pause)) {
    AddPanel(panels_.gameOver);
    AddPanel(panels_.pause);
    AddPanel(panels_.settings);
    AddPanel(panels_.hud);
    AddPanel(panels_.resurrectionPopup);
    AddPanel(panels_.gameOverAnimation);
}

void GameUiManager::Subscribe(bool subscribe) {
    // Dropping the old connections first keeps a repeated call with true from handling one click
    // or state change twice.
    subscriptions_.Clear();
    if (!subscribe) {
        // Left any way but a finish or a pause exit: reported as left.
        if (matchResult_) matchResult_->MatchFinishQuit();
        return;
    }
    subscriptions_ += bus_->GoBackRequest.Connect([this] { GoBack(); });
    subscriptions_ += bus_->GoToSettingsRequest.Connect([this] { SwitchToPanel(panels_.settings, true, true); });
    subscriptions_ += matchState_->MatchStateChanged.Connect([this](MatchState state) { ShowForState(state); });
    // The pause model is optional: without it nothing here opens the pause panel, and Continue
    // does nothing.
    if (pause_) subscriptions_ += pause_->PauseSwitch.Connect([this](bool paused) { OnPauseSwitch(paused); });
    subscriptions_ += panels_.pause->ContinueButtonClick.Connect([this] {
        if (pause_) pause_->SetPaused(false);
    });
    subscriptions_ += panels_.pause->RestartButtonClick.Connect([this] { LeaveFromPause(FinishAction::Restart); });
    subscriptions_ += panels_.pause->MainMenuButtonClick.Connect([this] { LeaveFromPause(FinishAction::GoToMenu); });
    subscriptions_ += panels_.gameOver->ResultsOkButtonClick.Connect([this] { OnResultsOk(); });
}

void GameUiManager::ShowForState(MatchState state) {
    switch (state) {
        case MatchState::ResurrectionPopup:
            // A scene without the popup shows the HUD in this state instead.
            SwitchToPanel(panels_.resurrectionPopup ? panels_.resurrectionPopup : panels_.hud, true, true);
            break;
        case MatchState::MatchResults:
            panels_.gameOver->SwitchAnimations(false);
            SwitchToPanel(panels_.gameOver, true, true);
            panels_.gameOver->SetResult(matchResult_->Result());
            break;
        case MatchState::GameOverAnimation:
            SwitchToPanel(panels_.gameOverAnimation, true, true);
            panels_.gameOverAnimation->Animate(matchResult_->Result() == MatchResult::Victory);
            break;
        default:
            SwitchToPanel(panels_.hud, true, true);
            break;
    }
}

// The state is read at the moment the pause ends, so a match that moved to MatchResults meanwhile
// resumes on the results, not on the HUD.
void GameUiManager::OnPauseSwitch(bool paused) {
    if (paused) SwitchToPanel(panels_.pause, true, true);
    else ShowForState(matchState_->State());
}

// Only reports the outcome and shows the results; the scene switch itself waits for OnResultsOk,
// which reads the action stored here.
void GameUiManager::LeaveFromPause(FinishAction action) {
    finishMatchAction_ = action;
    if (action == FinishAction::Restart) matchResult_->MatchFinishRestart();
    else matchResult_->MatchFinishQuit();
    panels_.gameOver->SwitchAnimations(true);
    panels_.gameOver->ActivatePauseResults();
    SwitchToPanel(panels_.gameOver, true, true);
}

void GameUiManager::OnResultsOk() {
    if (!sceneSwitch_) return;
    switch (finishMatchAction_) {
        // The action is still None when the results came from the match state and not from the
        // pause panel; OK then requests no scene change here.
        case FinishAction::Restart: sceneSwitch_->RequestRestartScene(); break;
        case FinishAction::GoToMenu: sceneSwitch_->RequestGoToMainMenu(); break;
        case FinishAction::None: break;
    }
}

}  // namespace gameplay::matchui
