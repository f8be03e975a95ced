#pragma once

#include "core/timers/Timer.h"
#include "engine/events/Connection.h"
#include "modes/hotpotato/HotPotatoGameModeConfig.h"

namespace ui::views {
class BaseProgressBarView;
}

namespace modes::hotpotato {

// The HUD's fuse panel: shown during the fuse's last GlobalTimerTime seconds, filling from
// 0 to 1 as it runs out; hidden otherwise. The bar widget is optional.
class HotPotatoTimerController {
public:
    HotPotatoTimerController(const HotPotatoGameModeConfig& config, core::timers::Timer& fuse,
                             ui::views::BaseProgressBarView* panel = nullptr);
    ~HotPotatoTimerController() { Dispose(); }

    void OnFuseTick(float remaining);
    void Dispose() { tick_.Disconnect(); }

    bool Shown() const { return shown_; }
    float Progress() const { return progress_; }

private:
    const HotPotatoGameModeConfig& config_;
    ui::views::BaseProgressBarView* panel_;
    engine::Connection tick_;
    bool shown_ = false;
    float progress_ = 0.0f;
};

}  // namespace modes::hotpotato
