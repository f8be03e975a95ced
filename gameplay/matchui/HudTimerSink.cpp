/*
 * Builds a callback that passes a mode's clock values to the HUD's timer panel, looking the panel
 * up again on each call.
 */
#include "gameplay/matchui/HudTimerSink.h"

#include <memory>

#include "engine/di/Resolver.h"
#include "gameplay/matchui/GameHudController.h"

namespace gameplay::matchui {

HudTimerSink MakeHudTimerSink(engine::di::Resolver& resolver) {
    std::shared_ptr<GameHudController> hud = resolver.TryResolve<GameHudController>();
    // The empty function must be tested before use, since calling an empty std::function throws.
    if (!hud) return {};
    return [weak = std::weak_ptr<GameHudController>(hud)](bool shown, float progress, float seconds) {
        std::shared_ptr<GameHudController> live = weak.lock();
        TimerPanelView* panel = live ? live->TimerPanel() : nullptr;
        // Once the HUD controller or its panel is gone, updates are dropped silently.
        if (panel == nullptr) return;
        panel->SetVisible(shown);
        panel->SetNormalizedProgress(progress);
        panel->SetTimeText(seconds);
    };
}

}  // namespace gameplay::matchui
