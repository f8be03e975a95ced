#pragma once

#include "engine/ui/WidgetRegistry.h"

namespace gameplay::matchui {

// The match interface's views as layout widget kinds: "GameUiView", "GameHudView",
// "TimerPanelView", "PlayerCounterView", "SpeedometerView" (minRotation, maxRotation),
// "GameOverPanelView" (header, rating and player-row colours, baseRewardText in ru, en,
// de, fr), "PausePanelView", "SettingsPanelView", "GameOverAnimationView",
// "ResurrectionPopupView".
void RegisterMatchUiWidgetKinds(engine::ui::WidgetRegistry& registry);

}  // namespace gameplay::matchui
