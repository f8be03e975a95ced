/*
 * Ties the revive model's timers to the popup and turns a refusal or a timeout into a lost match.
 * Model events are connected once, in the constructor, and last until Cleanup(), while the button
 * connections are remade by Subscribe(). Activate() resets the popup and starts the timers; from
 * then on ticks reach the view, and both declining and expiry end in Defeat().
 */
#include "gameplay/matchui/ResurrectionPopupController.h"

namespace gameplay::matchui {

using core::state::MatchState;

ResurrectionPopupController::ResurrectionPopupController(ResurrectionPopupView& view,
                                                         std::shared_ptr<match::ResurrectionModel> model,
                                                         std::shared_ptr<core::state::MatchStateModel> matchState,
                                                         std::shared_ptr<core::state::MatchResultModel> matchResult)
    : BasePanelController(*view.Screen()),
      popup_(&view),
      model_(std::move(model)),
      matchState_(std::move(matchState)),
      matchResult_(std::move(matchResult)) {
    modelEvents_ += model_->DecisionTimerTick.Connect([this](float remaining, float max) {
        if (ResurrectionPopupView* popup = popup_.Get()) popup->SetTime(remaining, max);
    });
    modelEvents_ += model_->DeclineButtonTimerFinished.Connect([this] {
        if (ResurrectionPopupView* popup = popup_.Get()) popup->ShowDeclineButton();
    });
    modelEvents_ += model_->DecisionTimerFinished.Connect([this] {
        // Zero out of one gives step 0, so the countdown reads 0 before the defeat is decided.
        if (ResurrectionPopupView* popup = popup_.Get()) popup->SetTime(0.0f, 1.0f);
        Defeat();
    });
}

ResurrectionPopupController::~ResurrectionPopupController() { Cleanup(); }

void ResurrectionPopupController::Cleanup() {
    BasePanelController::Cleanup();
    modelEvents_.Clear();
    buttons_.Clear();
}

void ResurrectionPopupController::Activate(bool active) {
    BasePanelController::Activate(active);
    if (!active) return;
    // The reset comes before the timers start, or it could overwrite a tick raised by the start
    // itself.
    if (ResurrectionPopupView* popup = popup_.Get()) popup->ResetForOpen();
    model_->StartTimers();
}

void ResurrectionPopupController::Subscribe(bool subscribe) {
    // Clearing first keeps a repeated subscribe from connecting a button twice.
    buttons_.Clear();
    ResurrectionPopupView* popup = popup_.Get();
    if (!subscribe || popup == nullptr) return;
    buttons_ += popup->AdButtonClicked.Connect([this] { model_->TryStartResurrection(); });
    buttons_ += popup->DeclineButtonClicked.Connect([this] {
        model_->DeclineResurrection();
        Defeat();
    });
}

void ResurrectionPopupController::Defeat() {
    // Only an open offer ends in a defeat; a revive already under way keeps the match.
    if (matchState_->State() != MatchState::ResurrectionPopup || model_->AdRunning()) return;
    const std::shared_ptr<const core::state::IDamageSource>& source = matchState_->DeathSource();
    // A death with no recorded source counts as None, so the result still gets an analytic value.
    const auto type = source ? source->Type() : core::state::DamageSourceType::None;
    // The result is reported before the state moves on, so it is already in when the defeat
    // animation starts.
    matchResult_->GameOver(core::state::MatchResult::Defeat, core::state::ToMatchResultAnalytic(type));
    matchState_->StartDefeatAnimation();
}

}  // namespace gameplay::matchui
