/*
 * Connects the HUD's opening and closing to its crosshair and pause button, reaching the view
 * through a reference that can turn null.
 */
#include "gameplay/matchui/GameHudController.h"

namespace gameplay::matchui {

GameHudController::GameHudController(GameHudView& view, std::function<void()> pausePressed)
    : BasePanelController(*view.Screen()), hud_(&view), pausePressed_(std::move(pausePressed)) {}

void GameHudController::Activate(bool active) {
    BasePanelController::Activate(active);
    if (GameHudView* hud = hud_.Get(); hud != nullptr && active) hud->ApplyCrosshair();
}

void GameHudController::Subscribe(bool subscribe) {
    // Dropping the old connection first means a repeated Subscribe(true) still gives one
    // pausePressed_ call per click.
    pauseClick_.Disconnect();
    if (!subscribe) return;
    GameHudView* hud = hud_.Get();
    engine::ui::Button* button = hud != nullptr ? hud->PauseButton() : nullptr;
    if (button != nullptr) {
        pauseClick_ = button->onClick.Connect([this] {
            if (pausePressed_) pausePressed_();
        });
    }
}

}  // namespace gameplay::matchui
