/*
 * Passes the round timer's remaining and full time to the HUD panel while the round phase is
 * InProgress, and hides the panel on a change to another phase. Without a panel nothing is
 * connected.
 */
#include "modes/sumo/SumoRoundTimerController.h"

#include "gameplay/matchui/TimerPanelView.h"

namespace modes::sumo {

SumoRoundTimerController::SumoRoundTimerController(std::shared_ptr<SumoGameModeController> rounds,
                                                   std::shared_ptr<SumoModel> model,
                                                   gameplay::matchui::TimerPanelView* panel)
    : rounds_(std::move(rounds)), model_(std::move(model)), panel_(panel) {
    if (panel_ == nullptr) return;
    ticked_ = rounds_->RoundTimer().TimerTick.Connect([this](float remaining) { Show(remaining); });
    stateChanged_ = model_->StateChanged.Connect([this](SumoRoundState state) {
        if (state == SumoRoundState::InProgress) {
            // Shows the time at once, without waiting for a tick. The model stores the state
            // before raising the event, so the phase check in Show already passes.
            Show(rounds_->RoundTimer().RemainingTime());
        } else {
            panel_->SetVisible(false);
        }
    });
}

void SumoRoundTimerController::Show(float remaining) {
    if (model_->RoundState() != SumoRoundState::InProgress) return;
    panel_->SetTime(remaining, rounds_->RoundTimer().MaxTime());
}

void SumoRoundTimerController::Dispose() {
    ticked_.Disconnect();
    stateChanged_.Disconnect();
}

}  // namespace modes::sumo
