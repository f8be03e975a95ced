/*
 * Flips the shared pause flag on player input and leaves the reactions to the listeners of
 * PauseSwitch. Audio is touched only when the toggle ends in an unpaused state.
 */
#include "core/gametime/PauseController.h"

namespace core::gametime {

PauseController::PauseController(std::shared_ptr<IPauseInput> input, std::shared_ptr<state::MatchStateModel> matchState,
                                 std::shared_ptr<PauseModel> pause,
                                 std::shared_ptr<sceneswitch::SceneSwitchModel> sceneSwitch,
                                 std::shared_ptr<WebAudio> audio)
    : input_(std::move(input)),
      matchState_(std::move(matchState)),
      pause_(std::move(pause)),
      sceneSwitch_(std::move(sceneSwitch)),
      audio_(std::move(audio)) {
    if (input_) connections_.Add(input_->PausePressed().Connect([this] { OnPauseInput(); }));
    if (sceneSwitch_) {
        // Bypasses the state check in OnPauseInput, so a pause is cleared whatever the match
        // state.
        connections_.Add(sceneSwitch_->PreSceneSwitch.Connect([this](const std::string&) { pause_->SetPaused(false); }));
    }
}

void PauseController::OnPauseInput() {
    using state::MatchState;
    const MatchState state = matchState_->State();
    // The check applies to resuming as well: outside these states, input cannot lift a pause.
    if (state != MatchState::Countdown && state != MatchState::StartZone && state != MatchState::Game) return;
    pause_->SetPaused(!pause_->Paused());
    if (!pause_->Paused()) UnpauseGame();
}

}  // namespace core::gametime
