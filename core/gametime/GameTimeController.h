#pragma once

#include <memory>

#include "core/gameplayevents/QuestEventBus.h"
#include "core/gametime/GameTimeModel.h"
#include "core/gametime/PauseModel.h"
#include "core/gametime/TimeScaleRule.h"
#include "core/menuservices/InterstitialPopupModel.h"
#include "core/sceneswitch/SceneSwitchModel.h"
#include "core/scopes/IController.h"
#include "core/state/MatchStateModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/loop/Clock.h"

namespace core::gametime {

// Turns the match state into the feel of a match: the global time scale and whether the game
// clock runs (TimeScaleRule), re-decided on a match-state change, a pause change, an offer
// popup shown or closed, and the coming scene switch. Scale changes ease on real time, so a
// scale of 0 never freezes its own easing. Every frame it ticks the clock and reports the
// frame's game minutes to the quests, in every scene.
class GameTimeController : public scopes::IController, public engine::di::IInitializable,
                           public engine::di::ITickable, public engine::di::IDisposable {
public:
    GameTimeController(std::shared_ptr<GameTimeModel> model, std::shared_ptr<state::MatchStateModel> matchState,
                       std::shared_ptr<gameplayevents::QuestEventBus> questEvents, std::shared_ptr<PauseModel> pause,
                       std::shared_ptr<menuservices::InterstitialPopupModel> popups,
                       std::shared_ptr<sceneswitch::SceneSwitchModel> sceneSwitch, std::shared_ptr<engine::Clock> clock);

    void Initialize() override { model_->SwitchTimer(true); }
    void Tick() override;
    void Dispose() override { connections_.Clear(); }

    // Completes a running ease first (its end value), then sets at once or eases over
    // `duration` seconds of real time.
    void SetTimeScale(float scale, float duration);
    bool IsEasing() const { return easing_; }

private:
    void UpdateTimeScale();
    void AdvanceEase(float realSeconds);

    std::shared_ptr<GameTimeModel> model_;
    std::shared_ptr<state::MatchStateModel> matchState_;
    std::shared_ptr<gameplayevents::QuestEventBus> questEvents_;
    std::shared_ptr<PauseModel> pause_;
    std::shared_ptr<menuservices::InterstitialPopupModel> popups_;
    std::shared_ptr<sceneswitch::SceneSwitchModel> sceneSwitch_;
    std::shared_ptr<engine::Clock> clock_;
    engine::ConnectionList connections_;
    bool switchingScenes_ = false;
    bool easing_ = false;
    float easeFrom_ = 1.0f;
    float easeTo_ = 1.0f;
    float easeDuration_ = 0.0f;
    float easeElapsed_ = 0.0f;
};

}  // namespace core::gametime
