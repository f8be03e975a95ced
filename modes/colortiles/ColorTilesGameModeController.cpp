/*
 * Translates the model's phase changes into HUD state. Initialize starts the first round; from
 * then on RoundStateChanged decides when the bar and the panel show, and the phase timer's ticks
 * move the bar during Countdown only. Each change is stored in the controller first and then
 * passed to the widget if it still exists.
 */
#include "modes/colortiles/ColorTilesGameModeController.h"

#include <algorithm>


namespace modes::colortiles {

ColorTilesGameModeController::ColorTilesGameModeController(std::shared_ptr<ColorTilesModel> model,
                                                           std::shared_ptr<core::localization::LanguageUpdater> language,
                                                           gameplay::matchui::TimerPanelView* timerBar,
                                                           ui::views::InfoPanelView* colorPanel)
    : model_(std::move(model)), language_(std::move(language)), timerBar_(timerBar), colorPanel_(colorPanel) {
    // Connected before Initialize starts a round, so the first BetweenRounds is heard too.
    stateChanged_ = model_->RoundStateChanged.Connect([this](ColorTilesRoundState state) { OnRoundStateChanged(state); });
    if (language_) {
        languageChanged_ = language_->LanguageChanged.Connect([this](core::sdk::LanguageType, int) {
            const ColorTilesRoundState state = model_->RoundState();
            // The safe colour is drawn as early as BetweenRounds, so a language switch before the
            // reveal must not show it.
            if (state == ColorTilesRoundState::ColorReveal || state == ColorTilesRoundState::TilesHidden) ShowSafeColor();
        });
    }
}

void ColorTilesGameModeController::Initialize() { model_->StartNewRound(); }

// Also run by the destructor, so no event can call a lambda that holds a dead controller.
void ColorTilesGameModeController::Dispose() {
    stateChanged_.Disconnect();
    languageChanged_.Disconnect();
    timerTick_.Disconnect();
}

void ColorTilesGameModeController::OnRoundStateChanged(ColorTilesRoundState state) {
    switch (state) {
        case ColorTilesRoundState::BetweenRounds:
            // A round can be restarted in the middle of a countdown, so the tick is dropped here
            // as well as at the reveal.
            timerTick_.Disconnect();
            ShowBar(false);
            HidePanel();
            break;
        case ColorTilesRoundState::Countdown:
            ShowBar(true);
            // Draws the starting value at once; the bar would otherwise keep its old fill until
            // the first tick.
            OnTimerTick(model_->Timer().RemainingTime());
            timerTick_ = model_->Timer().TimerTick.Connect([this](float remaining) { OnTimerTick(remaining); });
            break;
        case ColorTilesRoundState::ColorReveal:
            timerTick_.Disconnect();
            ShowBar(false);
            ShowSafeColor();
            break;
        // TilesHidden changes nothing, which leaves the panel up until the next BetweenRounds.
        default: break;
    }
}

void ColorTilesGameModeController::OnTimerTick(float remaining) {
    const float max = model_->Timer().MaxTime();
    // With a maximum of 3, remaining 3 gives 0, 1.5 gives 0.5 and 0 gives 1. A countdown of zero
    // length would divide by zero, so it gives 0.
    barProgress_ = max == 0.0f ? 0.0f : std::clamp((remaining - max) / (0.0f - max), 0.0f, 1.0f);
    if (auto* bar = timerBar_.Get()) {
        // The label counts the seconds to the reveal down; the bar fills towards it.
        bar->SetTime(remaining, max);
        bar->SetNormalizedProgress(barProgress_);
    }
}

void ColorTilesGameModeController::ShowBar(bool shown) {
    barShown_ = shown;
    if (auto* bar = timerBar_.Get()) bar->SetVisible(shown);
}

void ColorTilesGameModeController::ShowSafeColor() {
    const ColorTileConfig* safe = model_->SafeColor();
    if (safe == nullptr) return;
    panelShown_ = true;
    // Without a language service the English name is used.
    panelText_ = language_ ? language_->Text(safe->ColorName) : safe->ColorName.En();
    panelColor_ = safe->TextColor;
    if (auto* panel = colorPanel_.Get()) panel->SetColor(panelText_, panelColor_);
}

void ColorTilesGameModeController::HidePanel() {
    panelShown_ = false;
    panelText_.clear();
    if (auto* panel = colorPanel_.Get()) panel->Hide();
}

}  // namespace modes::colortiles
