/*
 * Derives the cursor state from the match state and the pause flag together, recomputing it
 * whenever either changes. The cursor starts hidden, and a scene switch request shows it directly
 * without consulting the two.
 */
#include "core/gametime/CursorController.h"

namespace core::gametime {

CursorController::CursorController(std::shared_ptr<state::MatchStateModel> matchState, std::shared_ptr<PauseModel> pause,
                                   std::shared_ptr<sceneswitch::SceneSwitchModel> sceneSwitch,
                                   std::shared_ptr<engine::input::Mouse> mouse)
    : matchState_(std::move(matchState)), pause_(std::move(pause)), sceneSwitch_(std::move(sceneSwitch)), mouse_(std::move(mouse)) {
    ChangeCursorState(false);
    connections_.Add(matchState_->MatchStateChanged.Connect([this](state::MatchState state) { Refresh(state); }));
    // The event's value is ignored because PauseModel stores the flag before raising it, so
    // Refresh reads the current one.
    connections_.Add(pause_->PauseSwitch.Connect([this](bool) { Refresh(matchState_->State()); }));
    if (sceneSwitch_) {
        connections_.Add(sceneSwitch_->SwitchSceneRequest.Connect([this](const std::string&) { ChangeCursorState(true); }));
    }
}

void CursorController::Refresh(state::MatchState state) {
    using state::MatchState;
    const bool menuLike = state == MatchState::PreGame || state == MatchState::MatchResults ||
                          state == MatchState::ResurrectionPopup;
    // Pause wins over the state: a change to Game while paused keeps the cursor visible.
    ChangeCursorState(pause_->Paused() || menuLike);
}

}  // namespace core::gametime
