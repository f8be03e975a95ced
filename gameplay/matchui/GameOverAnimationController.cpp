/*
 * Starts the end banner for a match result, with a length taken from the mode's config, and does
 * nothing once the banner widget is gone.
 */
#include "gameplay/matchui/GameOverAnimationController.h"

namespace gameplay::matchui {

GameOverAnimationController::GameOverAnimationController(GameOverAnimationView& view,
                                                         std::shared_ptr<match::BaseGameModeConfig> config)
    : BasePanelController(*view.Screen()), banner_(&view), config_(std::move(config)) {}

void GameOverAnimationController::Animate(bool won) {
    GameOverAnimationView* banner = banner_.Get();
    if (banner == nullptr) return;
    // Without a config both outcomes last 1.5 seconds.
    const float seconds = config_ ? (won ? config_->TimeBeforeWin() : config_->TimeBeforeLose()) : 1.5f;
    banner->Animate(won, seconds);
}

}  // namespace gameplay::matchui
