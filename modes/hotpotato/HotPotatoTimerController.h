#pragma once

#include "core/timers/Timer.h"
#include "engine/events/Connection.h"
#include "engine/ui/Element.h"
#include "gameplay/matchui/TimerPanelView.h"
#include "modes/hotpotato/HotPotatoGameModeConfig.h"

namespace modes::hotpotato {

// The HUD's fuse panel: shown during the fuse's last GlobalTimerTime seconds, filling from
// 0 to 1 as it runs out, its label counting the fuse's seconds down; hidden otherwise. The
// panel (the match HUD's timer panel) is optional and held weakly.
class HotPotatoTimerController {
public:
    HotPotatoTimerController(const HotPotatoGameModeConfig& config, core::timers::Timer& fuse,
                             gameplay::matchui::TimerPanelView* panel = nullptr);
    ~HotPotatoTimerController() { Dispose(); }

    void OnFuseTick(float remaining);
    void Dispose() { tick_.Disconnect(); }

    bool Shown() const { return shown_; }
    float Progress() const { return progress_; }

private:
    const HotPotatoGameModeConfig& config_;
    engine::ui::WidgetRef<gameplay::matchui::TimerPanelView> panel_;
    engine::Connection tick_;
    bool shown_ = false;
    float progress_ = 0.0f;
};

}  // namespace modes::hotpotato
