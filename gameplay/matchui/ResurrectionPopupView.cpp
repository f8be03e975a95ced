/*
 * Passes the two buttons' clicks on as the view's own events and turns the remaining time into a
 * small whole number for the label. Bind() has to come first, since the other methods work through
 * the references it fills and skip a missing widget. The last number is remembered, so frequent
 * time updates rewrite the label only when the step changes.
 */
#include "gameplay/matchui/ResurrectionPopupView.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gameplay::matchui {

void ResurrectionPopupView::Bind() {
    constexpr const char* kView = "ResurrectionPopupView";
    adButton_.Set(RequireWidget<engine::ui::Button>(&Owner(), "AdButton", kView));
    declineButton_.Set(RequireWidget<engine::ui::Button>(&Owner(), "DeclineButton", kView));
    timerText_.Set(RequireWidget<engine::ui::Text>(&Owner(), "TimerText", kView));
    // Binding again must not leave one click raising its event twice.
    buttons_.Clear();
    if (engine::ui::Button* b = adButton_.Get()) buttons_ += b->onClick.Connect([this] { AdButtonClicked(); });
    if (engine::ui::Button* b = declineButton_.Get()) buttons_ += b->onClick.Connect([this] { DeclineButtonClicked(); });
}

void ResurrectionPopupView::ResetForOpen() {
    if (engine::ui::Button* b = declineButton_.Get()) b->Owner().SetActive(false);
    SetTime(1.0f, 1.0f);
}

int ResurrectionPopupView::CountdownStep(float remainingTime, float maxTime) {
    // Written as a negation so that a NaN maximum also gives 0 instead of reaching the division.
    if (!(maxTime > 0.0f)) return 0;
    const float share = std::clamp(remainingTime / maxTime, 0.0f, 1.0f);
    // Rounding up keeps 1 on show until the time is out: 4 of 10 seconds gives 0.4 * 3 = 1.2,
    // shown as 2.
    return static_cast<int>(std::ceil(share * static_cast<float>(COUNTDOWN_STEPS)));
}

void ResurrectionPopupView::SetTime(float remainingTime, float maxTime) {
    const int step = CountdownStep(remainingTime, maxTime);
    if (step == shownStep_) return;
    shownStep_ = step;
    if (engine::ui::Text* text = timerText_.Get()) text->SetText(std::to_string(step));
}

void ResurrectionPopupView::ShowDeclineButton() {
    if (engine::ui::Button* b = declineButton_.Get()) b->Owner().SetActive(true);
}

bool ResurrectionPopupView::DeclineButtonShown() const {
    engine::ui::Button* b = declineButton_.Get();
    return b != nullptr && b->Owner().ActiveSelf();
}

}  // namespace gameplay::matchui
