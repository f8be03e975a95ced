/*
 * Funnels every trigger into UpdateTimeScale, which hands the current conditions to TimeScaleRule
 * and applies the scale, duration and timer state it returns. The events' own values are ignored;
 * the models are read again each time. An ease is only set up there, and Tick moves it forward
 * frame by frame.
 */
#include "core/gametime/GameTimeController.h"

#include <algorithm>

#include "engine/tween/Ease.h"

namespace core::gametime {

GameTimeController::GameTimeController(std::shared_ptr<GameTimeModel> model,
                                       std::shared_ptr<state::MatchStateModel> matchState,
                                       std::shared_ptr<gameplayevents::QuestEventBus> questEvents,
                                       std::shared_ptr<PauseModel> pause,
                                       std::shared_ptr<menuservices::InterstitialPopupModel> popups,
                                       std::shared_ptr<sceneswitch::SceneSwitchModel> sceneSwitch,
                                       std::shared_ptr<engine::Clock> clock)
    : model_(std::move(model)),
      matchState_(std::move(matchState)),
      questEvents_(std::move(questEvents)),
      pause_(std::move(pause)),
      popups_(std::move(popups)),
      sceneSwitch_(std::move(sceneSwitch)),
      clock_(std::move(clock)) {
    connections_.Add(matchState_->MatchStateChanged.Connect([this](state::MatchState) { UpdateTimeScale(); }));
    connections_.Add(pause_->PauseSwitch.Connect([this](bool) { UpdateTimeScale(); }));
    if (popups_) {
        connections_.Add(popups_->ShowPopupRequest.Connect([this] { UpdateTimeScale(); }));
        connections_.Add(popups_->PopupClosed.Connect([this] { UpdateTimeScale(); }));
    }
    if (sceneSwitch_) {
        connections_.Add(sceneSwitch_->PreSceneSwitch.Connect([this](const std::string&) {
            // Set before the update that reads it and not cleared afterwards, so later decisions
            // by this controller also see the switch.
            switchingScenes_ = true;
            UpdateTimeScale();
        }));
    }
}

void GameTimeController::Tick() {
    // The ease goes first because the model multiplies by the clock's scale, which should already
    // be this frame's value.
    AdvanceEase(clock_->UnscaledDeltaTime());
    model_->Tick();
    questEvents_->UpdateGameTime(model_->DeltaTime() / 60.0f);
}

void GameTimeController::SetTimeScale(float scale, float duration) {
    // Jumping to the end value gives the next ease a settled start: cutting off an ease from 1 to
    // 0 halfway makes the new one begin at 0.
    if (easing_) {
        easing_ = false;
        clock_->SetTimeScale(easeTo_);
    }
    // Handling zero here also keeps AdvanceEase from dividing by a zero duration.
    if (duration <= 0.0f) {
        clock_->SetTimeScale(scale);
        return;
    }
    easing_ = true;
    easeFrom_ = clock_->TimeScale();
    easeTo_ = scale;
    easeDuration_ = duration;
    easeElapsed_ = 0.0f;
}

void GameTimeController::UpdateTimeScale() {
    const bool popupVisible = popups_ && popups_->IsPopupVisible();
    const TimeScaleRule rule = TimeScaleRule::Decide(switchingScenes_, popupVisible, pause_->Paused(), matchState_->State());
    // The ease set up next takes its start from the clock, so the normal scale has to be applied
    // first.
    if (rule.startFromNormal) SetTimeScale(TimeScaleRule::NORMAL_TIME_SCALE, 0.0f);
    SetTimeScale(rule.scale, rule.duration);
    model_->SwitchTimer(rule.clockRuns);
}

void GameTimeController::AdvanceEase(float realSeconds) {
    if (!easing_) return;
    easeElapsed_ += realSeconds;
    // The clamp stops a long frame from overshooting the target. Easing from 1 to 0.2, t = 0.5
    // gives an OutQuad value of 0.75 and a scale of 0.4.
    const float t = std::clamp(easeElapsed_ / easeDuration_, 0.0f, 1.0f);
    clock_->SetTimeScale(easeFrom_ + (easeTo_ - easeFrom_) * engine::tween::EvaluateEase(engine::tween::Ease::OutQuad, t));
    if (t >= 1.0f) easing_ = false;
}

}  // namespace core::gametime
