#pragma once

#include <functional>

#include "core/scopes/IController.h"
#include "engine/events/Connection.h"
#include "gameplay/matchui/GameHudView.h"
#include "ui/screens/BasePanelController.h"

namespace gameplay::matchui {

// The HUD's panel: opens and closes its screen, puts the crosshair back to its flag each
// time it opens, and forwards the pause button while open.
class GameHudController : public ui::screens::BasePanelController<ui::screens::UIScreen>, public core::scopes::IController {
public:
    GameHudController(GameHudView& view, std::function<void()> pausePressed);

    GameHudView* Hud() const { return hud_.Get(); }
    // The HUD's timer bar for the modes that run on a clock; null once the HUD is gone.
    TimerPanelView* TimerPanel() const {
        GameHudView* hud = hud_.Get();
        return hud != nullptr ? hud->TimerPanel() : nullptr;
    }

protected:
    void Activate(bool active) override;
    void Subscribe(bool subscribe) override;

private:
    engine::ui::WidgetRef<GameHudView> hud_;
    std::function<void()> pausePressed_;
    engine::Connection pauseClick_;
};

}  // namespace gameplay::matchui
