/*
 * Forwards the pause panel's button clicks: Settings goes to the interface bus, while Continue,
 * Restart and Main Menu are raised as this controller's own signals for its owner to act on.
 */
#include "gameplay/matchui/PausePanelController.h"

namespace gameplay::matchui {

// The view must already have its screen, which is dereferenced here for the base class.
PausePanelController::PausePanelController(std::shared_ptr<GameUIEventBus> bus, PausePanelView& view,
                                           std::shared_ptr<core::participants::TutorialModel> tutorial)
    : BasePanelController(*view.Screen()), bus_(std::move(bus)), panel_(&view), tutorial_(std::move(tutorial)) {}

void PausePanelController::Activate(bool active) {
    BasePanelController::Activate(active);
    PausePanelView* panel = panel_.Get();
    if (!active || panel == nullptr) return;
    // Checked on each activation, so Restart is hidden during a tutorial and returns afterwards;
    // without a tutorial model it is shown.
    if (engine::ui::Button* restart = panel->RestartButton()) {
        restart->Owner().SetActive(!(tutorial_ && tutorial_->IsTutorialActive()));
    }
}

void PausePanelController::Subscribe(bool subscribe) {
    buttons_.Clear();
    PausePanelView* panel = panel_.Get();
    if (!subscribe || panel == nullptr) return;
    // A button absent from the layout is skipped, leaving the others connected.
    auto on = [this](engine::ui::Button* button, std::function<void()> action) {
        if (button != nullptr) buttons_ += button->onClick.Connect(std::move(action));
    };
    on(panel->ContinueButton(), [this] { ContinueButtonClick(); });
    on(panel->SettingsButton(), [this] {
        if (bus_) bus_->GoToSettings();
    });
    on(panel->RestartButton(), [this] { RestartButtonClick(); });
    on(panel->MainMenuButton(), [this] { MainMenuButtonClick(); });
}

}  // namespace gameplay::matchui
