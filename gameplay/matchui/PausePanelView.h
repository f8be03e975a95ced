#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "ui/screens/UIScreen.h"

namespace gameplay::matchui {

// The pause panel, on the same element as its screen: continue, settings, restart (not in
// the tutorial) and main menu.
class PausePanelView final : public engine::ui::Widget {
public:
    void Bind();
    ui::screens::UIScreen* Screen() const { return Owner().GetWidget<ui::screens::UIScreen>(); }

    engine::ui::Button* ContinueButton() const { return continue_.Get(); }
    engine::ui::Button* SettingsButton() const { return settings_.Get(); }
    engine::ui::Button* RestartButton() const { return restart_.Get(); }
    engine::ui::Button* MainMenuButton() const { return mainMenu_.Get(); }

private:
    engine::ui::WidgetRef<engine::ui::Button> continue_, settings_, restart_, mainMenu_;
};

}  // namespace gameplay::matchui
