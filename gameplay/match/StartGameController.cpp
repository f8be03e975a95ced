/*
 * Takes the match from pre-game into the game, either straight from Initialize or when the hint
 * panel reports a close click. The constructor enters pre-game and connects the click, so both are
 * in place before Initialize shows the hint.
 */
#include "gameplay/match/StartGameController.h"

namespace gameplay::match {

StartGameController::StartGameController(std::shared_ptr<BaseGameModeConfig> config,
                                         std::shared_ptr<core::state::MatchStateModel> matchState,
                                         std::shared_ptr<IHintPanel> hintPanel)
    : config_(std::move(config)), matchState_(std::move(matchState)), hintPanel_(std::move(hintPanel)) {
    matchState_->StartPreGame();
    if (hintPanel_) closeClicked_ = hintPanel_->CloseClicked().Connect([this] { OnCloseButtonClick(); });
}

void StartGameController::Initialize() {
    // Without a panel to show, the hint cannot hold the match back.
    if (!config_->ShowControlsHint || !hintPanel_) {
        matchState_->StartGame();
        return;
    }
    hintPanel_->ActivateKeyboard();
}

void StartGameController::OnCloseButtonClick() {
    // The panel is told to close first, ahead of anything StartGame sets off.
    if (hintPanel_) hintPanel_->Deactivate();
    matchState_->StartGame();
}

}  // namespace gameplay::match
