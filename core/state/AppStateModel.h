#pragma once

#include "core/state/StateEnums.h"
#include "engine/events/Event.h"

namespace core::state {

// Whether the app is in the menu, in a match or switching scenes; lives for the run. No
// guards: every call stores its state, then raises GameStateChanged.
class AppStateModel {
public:
    engine::Event<AppState> GameStateChanged;

    AppState State() const { return state_; }

    void MainMenu() { SwitchState(AppState::Menu); }
    void StartGame() { SwitchState(AppState::Game); }
    void StartSwitchingScenes() { SwitchState(AppState::SceneSwitch); }
    void SwitchState(AppState state) {
        state_ = state;
        GameStateChanged(state_);
    }

private:
    AppState state_ = AppState::None;
};

}  // namespace core::state
