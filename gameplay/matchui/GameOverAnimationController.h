#pragma once

#include <memory>

#include "core/scopes/IController.h"
#include "gameplay/match/BaseGameModeConfig.h"
#include "gameplay/matchui/GameOverAnimationView.h"
#include "ui/screens/BasePanelController.h"

namespace gameplay::matchui {

// The end banner's panel: the banner lasts TimeBeforeWin after a victory and TimeBeforeLose
// after a defeat, as long as the match's end animation.
class GameOverAnimationController : public ui::screens::BasePanelController<ui::screens::UIScreen>,
                                    public core::scopes::IController {
public:
    GameOverAnimationController(GameOverAnimationView& view, std::shared_ptr<match::BaseGameModeConfig> config);

    void Animate(bool won);
    GameOverAnimationView* Banner() const { return banner_.Get(); }

private:
    engine::ui::WidgetRef<GameOverAnimationView> banner_;
    std::shared_ptr<match::BaseGameModeConfig> config_;
};

}  // namespace gameplay::matchui
