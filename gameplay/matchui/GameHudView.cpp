/*
 * Looks up the HUD's parts by element name and keeps references to them for the accessors and the
 * show and hide methods. Bind has to run before those references are of use.
 */
#include "gameplay/matchui/GameHudView.h"

namespace gameplay::matchui {

void GameHudView::Bind() {
    constexpr const char* kView = "GameHudView";
    engine::ui::Element* root = &Owner();
    speedometer_.Set(RequireWidget<SpeedometerView>(root, "Speedometer", kView));
    timerPanel_.Set(RequireWidget<TimerPanelView>(root, "TimerPanel", kView));
    playerCounter_.Set(RequireWidget<PlayerCounterView>(root, "PlayerCounter", kView));
    pauseButton_.Set(RequireWidget<engine::ui::Button>(root, "PauseButton", kView));
    pcHud_ = RequireElement(root, "PcHud", kView);
    nitroSlot_ = RequireElement(root, "NitroSlot", kView);
    mobileInput_ = RequireElement(root, "MobileInput", kView);
    dailyQuestPanel_ = RequireElement(root, "DailyQuestPanel", kView);
    crosshair_ = RequireElement(root, "Crosshair", kView);
    if (SpeedometerView* view = speedometer_.Get()) view->Bind();
    if (TimerPanelView* view = timerPanel_.Get()) view->Bind();
    if (PlayerCounterView* view = playerCounter_.Get()) view->Bind();
    // The flag starts false, so the crosshair is hidden from here on unless
    // ActivateCrosshair(true) came earlier.
    ApplyCrosshair();
}

void GameHudView::ActivateCrosshair(bool active) {
    // Keeping the flag lets GameHudController apply it again at the next opening.
    crosshairActive_ = active;
    ApplyCrosshair();
}

void GameHudView::ShowMobileControls(bool mobile) {
    // The two elements get opposite states: true hides PcHud and shows MobileInput.
    SetShown(pcHud_.Get(), !mobile);
    SetShown(mobileInput_.Get(), mobile);
}

}  // namespace gameplay::matchui
