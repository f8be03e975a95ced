#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"
#include "ui/screens/UIScreen.h"

namespace gameplay::matchui {

// The settings the match reaches from pause, on the same element as its screen: music and
// effects volume sliders (0..1) and a back button. The menu's full settings panel reuses
// the same names.
class SettingsPanelView final : public engine::ui::Widget {
public:
    void Bind();
    ui::screens::UIScreen* Screen() const { return Owner().GetWidget<ui::screens::UIScreen>(); }

    engine::ui::Slider* MusicSlider() const { return music_.Get(); }
    engine::ui::Slider* EffectsSlider() const { return effects_.Get(); }
    engine::ui::Button* BackButton() const { return back_.Get(); }

private:
    engine::ui::WidgetRef<engine::ui::Slider> music_, effects_;
    engine::ui::WidgetRef<engine::ui::Button> back_;
};

}  // namespace gameplay::matchui
