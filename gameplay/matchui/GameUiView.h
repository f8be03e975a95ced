#pragma once

#include "engine/tween/TweenManager.h"
#include "engine/ui/Widget.h"
#include "gameplay/matchui/GameHudView.h"
#include "gameplay/matchui/GameOverAnimationView.h"
#include "gameplay/matchui/GameOverPanelView.h"
#include "gameplay/matchui/ISettingsPanelReference.h"
#include "gameplay/matchui/PausePanelView.h"
#include "gameplay/matchui/ResurrectionPopupView.h"
#include "gameplay/matchui/SettingsPanelView.h"

namespace gameplay::matchui {

// The root of the match interface: one screen at a time among the HUD ("Hud"), the
// results ("GameOverPanel"), pause ("PausePanel"), settings ("SettingsPanel"), the end
// banner ("GameOverAnimation") and the revive offer ("ResurrectionPopup"), each a child
// element carrying its screen and its view.
class GameUiView final : public engine::ui::Widget, public ISettingsPanelReference {
public:
    // Finds and binds every view; false (logged) when one is missing.
    bool Bind(engine::tween::TweenManager& tweens);

    GameHudView* Hud() const { return hud_.Get(); }
    GameOverPanelView* GameOverPanel() const { return gameOverPanel_.Get(); }
    PausePanelView* PausePanel() const { return pausePanel_.Get(); }
    SettingsPanelView* SettingsPanelViewView() const override { return settingsPanel_.Get(); }
    GameOverAnimationView* GameOverAnimation() const { return gameOverAnimation_.Get(); }
    ResurrectionPopupView* ResurrectionPopup() const { return resurrectionPopup_.Get(); }

private:
    engine::ui::WidgetRef<GameHudView> hud_;
    engine::ui::WidgetRef<GameOverPanelView> gameOverPanel_;
    engine::ui::WidgetRef<PausePanelView> pausePanel_;
    engine::ui::WidgetRef<SettingsPanelView> settingsPanel_;
    engine::ui::WidgetRef<GameOverAnimationView> gameOverAnimation_;
    engine::ui::WidgetRef<ResurrectionPopupView> resurrectionPopup_;
};

}  // namespace gameplay::matchui
