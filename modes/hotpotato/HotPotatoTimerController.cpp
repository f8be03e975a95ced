#include "modes/hotpotato/HotPotatoTimerController.h"

#include <algorithm>

#include "ui/views/ProgressBarViews.h"

namespace modes::hotpotato {

HotPotatoTimerController::HotPotatoTimerController(const HotPotatoGameModeConfig& config, core::timers::Timer& fuse,
                                                   ui::views::BaseProgressBarView* panel)
    : config_(config), panel_(panel) {
    tick_ = fuse.TimerTick.Connect([this](float remaining) { OnFuseTick(remaining); });
}

void HotPotatoTimerController::OnFuseTick(float remaining) {
    const float window = config_.GlobalTimerTime;
    shown_ = remaining <= window;
    if (shown_) progress_ = window == 0.0f ? 0.0f : std::clamp((window - remaining) / window, 0.0f, 1.0f);
    if (panel_) {
        panel_->SetActive(shown_);
        if (shown_) panel_->SetNormalizedProgress(progress_);
    }
}

}  // namespace modes::hotpotato
