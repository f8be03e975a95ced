/*
 * Fills the view's four button references by looking up each name under its own element; a name
 * with no element is logged against this view and its getter gives null.
 */
#include "gameplay/matchui/PausePanelView.h"

#include "gameplay/matchui/UiLookup.h"

namespace gameplay::matchui {

void PausePanelView::Bind() {
    constexpr const char* kView = "PausePanelView";
    continue_.Set(RequireWidget<engine::ui::Button>(&Owner(), "ContinueButton", kView));
    settings_.Set(RequireWidget<engine::ui::Button>(&Owner(), "SettingsButton", kView));
    restart_.Set(RequireWidget<engine::ui::Button>(&Owner(), "RestartButton", kView));
    mainMenu_.Set(RequireWidget<engine::ui::Button>(&Owner(), "MainMenuButton", kView));
}

}  // namespace gameplay::matchui
