/*
 * Turns each fuse tick into a shown or hidden HUD countdown, and keeps the shown state and
 * progress current even without a panel.
 */
#include "modes/hotpotato/HotPotatoTimerController.h"

#include <algorithm>


namespace modes::hotpotato {

HotPotatoTimerController::HotPotatoTimerController(const HotPotatoGameModeConfig& config, core::timers::Timer& fuse,
                                                   gameplay::matchui::TimerPanelView* panel)
    : config_(config), panel_(panel) {
    tick_ = fuse.TimerTick.Connect([this](float remaining) { OnFuseTick(remaining); });
}

void HotPotatoTimerController::OnFuseTick(float remaining) {
    const float window = config_.GlobalTimerTime;
    shown_ = remaining <= window;
    // With a 10 s window and 4 s left, progress is (10 - 4) / 10 = 0.6. A zero window gives 0
    // instead of dividing by zero.
    if (shown_) progress_ = window == 0.0f ? 0.0f : std::clamp((window - remaining) / window, 0.0f, 1.0f);
    if (auto* panel = panel_.Get()) {
        if (shown_) {
            panel->SetTime(remaining, window);
            panel->SetNormalizedProgress(progress_);
        } else {
            panel->SetVisible(false);
        }
    }
}

}  // namespace modes::hotpotato
