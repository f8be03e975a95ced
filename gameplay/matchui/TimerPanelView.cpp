/*
 * Shows a clock as a filled bar and a label. SetTime() is the full update, which reveals the panel
 * and feeds both parts; the bar and the label can also be set alone, leaving visibility as it is.
 */
#include "gameplay/matchui/TimerPanelView.h"

#include <algorithm>
#include <cmath>

#include "core/utilities/GeneralExtensions.h"

namespace gameplay::matchui {

void TimerPanelView::Bind() {
    fill_.Set(RequireWidget<engine::ui::Image>(&Owner(), "Fill", "TimerPanelView"));
    text_.Set(RequireWidget<engine::ui::Text>(&Owner(), "TimeText", "TimerPanelView"));
    SetVisible(false);
}

void TimerPanelView::SetVisible(bool visible) { Owner().SetActive(visible); }

bool TimerPanelView::Visible() const { return Owner().ActiveSelf(); }

void TimerPanelView::SetNormalizedProgress(float progress) {
    if (engine::ui::Image* fill = fill_.Get()) fill->SetFillAmount(std::clamp(progress, 0.0f, 1.0f));
}

float TimerPanelView::Progress() const {
    engine::ui::Image* fill = fill_.Get();
    return fill != nullptr ? fill->FillAmount() : 0.0f;
}

void TimerPanelView::SetTime(float remainingSeconds, float maxSeconds) {
    SetVisible(true);
    const float remaining = std::max(remainingSeconds, 0.0f);
    // With 90 of 120 seconds left the bar stands at 0.75; the test on the maximum keeps a mode
    // without a length from dividing by zero.
    SetNormalizedProgress(maxSeconds > 0.0f ? remaining / maxSeconds : 0.0f);
    SetTimeText(remaining);
}

void TimerPanelView::SetTimeText(float seconds) {
    if (engine::ui::Text* text = text_.Get()) {
        // Rounding up keeps the last second on show until the time is really out: 0.2 reads as one
        // second.
        text->SetText(core::utilities::ToStringMinutesSeconds(std::ceil(std::max(seconds, 0.0f))));
    }
}

}  // namespace gameplay::matchui
