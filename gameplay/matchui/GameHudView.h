#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "gameplay/matchui/PlayerCounterView.h"
#include "gameplay/matchui/SpeedometerView.h"
#include "gameplay/matchui/TimerPanelView.h"
#include "gameplay/matchui/UiLookup.h"
#include "ui/screens/UIScreen.h"

namespace gameplay::matchui {

// The HUD while driving, on the same element as its screen: speedometer, the modes' timer
// bar, the player counter, a pause button, the desktop HUD ("PcHud", whose "NitroSlot" the
// nitro gauge fills), the on-screen controls ("MobileInput"), the daily-quest panel and a
// crosshair, hidden unless a mode turns it on.
class GameHudView final : public engine::ui::Widget {
public:
    void Bind();

    ui::screens::UIScreen* Screen() const { return Owner().GetWidget<ui::screens::UIScreen>(); }
    SpeedometerView* Speedometer() const { return speedometer_.Get(); }
    TimerPanelView* TimerPanel() const { return timerPanel_.Get(); }
    PlayerCounterView* PlayerCounter() const { return playerCounter_.Get(); }
    engine::ui::Button* PauseButton() const { return pauseButton_.Get(); }
    engine::ui::Element* PcHud() const { return pcHud_.Get(); }
    engine::ui::Element* NitroSlot() const { return nitroSlot_.Get(); }
    engine::ui::Element* MobileInput() const { return mobileInput_.Get(); }
    engine::ui::Element* DailyQuestPanel() const { return dailyQuestPanel_.Get(); }
    engine::ui::Element* Crosshair() const { return crosshair_.Get(); }

    // Stores the flag and shows or hides the crosshair.
    void ActivateCrosshair(bool active);
    bool CrosshairActive() const { return crosshairActive_; }
    // Puts the crosshair back to the stored flag (after the HUD opens).
    void ApplyCrosshair() { SetShown(crosshair_.Get(), crosshairActive_); }
    // The desktop HUD or the on-screen controls.
    void ShowMobileControls(bool mobile);

private:
    engine::ui::WidgetRef<SpeedometerView> speedometer_;
    engine::ui::WidgetRef<TimerPanelView> timerPanel_;
    engine::ui::WidgetRef<PlayerCounterView> playerCounter_;
    engine::ui::WidgetRef<engine::ui::Button> pauseButton_;
    ElementRef pcHud_;
    ElementRef nitroSlot_;
    ElementRef mobileInput_;
    ElementRef dailyQuestPanel_;
    ElementRef crosshair_;
    bool crosshairActive_ = false;
};

}  // namespace gameplay::matchui
