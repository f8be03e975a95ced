#pragma once

#include "engine/ui/Element.h"
#include "engine/ui/WidgetRegistry.h"
#include "ui/layout/UiServices.h"

namespace ui::layout {

// Registers the game's widget kinds for layouts ("UIScreen", "UIScreenTween",
// "UITweenPanel", "PurchaseButton", "PopupPanelView", "FlexibleSafeArea", "ToggleSwitch"...)
// on `services`, which must outlive every layout made with them.
void RegisterUiWidgetKinds(engine::ui::WidgetRegistry& registry, UiServices& services);

// The steps that need the whole layout linked, once after loading it: switches find their
// sliders and tab bars show their first page, then groups collect their switches and turn
// one on.
void RunLayoutReady(engine::ui::Element& root);

}  // namespace ui::layout
