#pragma once

#include <memory>

#include "core/gametime/PauseModel.h"
#include "core/sceneswitch/SceneSwitchModel.h"
#include "core/scopes/IController.h"
#include "core/state/MatchStateModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/input/Mouse.h"

namespace core::gametime {

// The desktop cursor in a match: hidden and locked to the window while driving; visible and
// free while paused, before the start, on the results and the revive offer, and once the
// scene is about to switch.
class CursorController : public scopes::IController, public engine::di::IDisposable {
public:
    CursorController(std::shared_ptr<state::MatchStateModel> matchState, std::shared_ptr<PauseModel> pause,
                     std::shared_ptr<sceneswitch::SceneSwitchModel> sceneSwitch, std::shared_ptr<engine::input::Mouse> mouse);

    void ChangeCursorState(bool visible) { mouse_->SetRelativeMode(!visible); }
    void Dispose() override { connections_.Clear(); }

private:
    void Refresh(state::MatchState state);

    std::shared_ptr<state::MatchStateModel> matchState_;
    std::shared_ptr<PauseModel> pause_;
    std::shared_ptr<sceneswitch::SceneSwitchModel> sceneSwitch_;
    std::shared_ptr<engine::input::Mouse> mouse_;
    engine::ConnectionList connections_;
};

}  // namespace core::gametime
