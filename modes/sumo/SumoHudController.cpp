/*
 * Translates the model's round states into calls on the HUD view. The constructor connects to the
 * timer and the model, then applies the current state itself, and later changes arrive through
 * StateChanged. Each prompt restarts one timer, whose expiry hides the texts.
 */
#include "modes/sumo/SumoHudController.h"

namespace modes::sumo {

SumoHudController::SumoHudController(std::shared_ptr<ISumoHudView> view, std::shared_ptr<SumoModel> model,
                                     core::timers::TimerFactory& timers,
                                     std::shared_ptr<const SumoGameModeConfig> config)
    : view_(std::move(view)), model_(std::move(model)), config_(std::move(config)) {
    deactivationTimer_ = timers.Create(config_->TextsDuration, true);
    deactivationTimer_->SetMaxTime(config_->TextsDuration);
    finished_ = deactivationTimer_->TimerFinished.Connect([this] { DeactivateTexts(); });
    stateChanged_ = model_->StateChanged.Connect([this](SumoRoundState state) { OnStateChanged(state); });
    // The connection reports only later changes. This call may start the timer, so it has to
    // follow the timer's setup.
    OnStateChanged(model_->RoundState());
}

void SumoHudController::Dispose() {
    finished_.Disconnect();
    stateChanged_.Disconnect();
    deactivationTimer_.Reset();
}

void SumoHudController::OnStateChanged(SumoRoundState state) {
    switch (state) {
        case SumoRoundState::BetweenRounds:
            view_->SetProgressBarActive(false);
            // The prompt timer is left alone; if it expires during the pause, it only hides texts
            // that are hidden already.
            view_->SetTextsActive(false);
            break;
        case SumoRoundState::InProgress:
            // Emptied before it is shown, so the last round's fill doesn't flash up.
            view_->SetProgress(0.0f);
            view_->SetProgressBarActive(true);
            ShowPrompt(true);
            break;
        case SumoRoundState::InstantDeath:
            view_->SetProgressBarActive(false);
            ShowPrompt(false);
            break;
        case SumoRoundState::None: break;
    }
}

void SumoHudController::ShowPrompt(bool goToSafeZone) {
    view_->SetTextsActive(true);
    view_->ShowPrompt(goToSafeZone);
    // The full time is set again for each prompt: with 3 s, a prompt that replaces another after 2
    // s still gets its own 3 s.
    deactivationTimer_->SetTime(config_->TextsDuration);
    deactivationTimer_->Restart();
}

void SumoHudController::DeactivateTexts() { view_->SetTextsActive(false); }

}  // namespace modes::sumo
