#pragma once

#include <memory>

#include "core/gametime/IPauseInput.h"
#include "core/gametime/PauseModel.h"
#include "core/gametime/WebAudio.h"
#include "core/sceneswitch/SceneSwitchModel.h"
#include "core/scopes/IController.h"
#include "core/state/MatchStateModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"

namespace core::gametime {

// The pause toggle of a match: honoured only in Countdown, StartZone or Game. Unpausing also
// clears the global audio pause. The coming scene switch clears a set pause, since the
// pause flag outlives the scene.
class PauseController : public scopes::IController, public engine::di::IDisposable {
public:
    // `input` may be null (a scene without player input).
    PauseController(std::shared_ptr<IPauseInput> input, std::shared_ptr<state::MatchStateModel> matchState,
                    std::shared_ptr<PauseModel> pause, std::shared_ptr<sceneswitch::SceneSwitchModel> sceneSwitch,
                    std::shared_ptr<WebAudio> audio);

    void OnPauseInput();
    void UnpauseGame() { audio_->SetPause(false); }
    void Dispose() override { connections_.Clear(); }

private:
    std::shared_ptr<IPauseInput> input_;
    std::shared_ptr<state::MatchStateModel> matchState_;
    std::shared_ptr<PauseModel> pause_;
    std::shared_ptr<sceneswitch::SceneSwitchModel> sceneSwitch_;
    std::shared_ptr<WebAudio> audio_;
    engine::ConnectionList connections_;
};

}  // namespace core::gametime
