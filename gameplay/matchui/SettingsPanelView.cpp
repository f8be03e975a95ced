/*
 * Looks up the two volume sliders and the back button by name under the view's element; a name
 * with no element is logged and gives null.
 */
#include "gameplay/matchui/SettingsPanelView.h"

#include "gameplay/matchui/UiLookup.h"

namespace gameplay::matchui {

void SettingsPanelView::Bind() {
    constexpr const char* kView = "SettingsPanelView";
    music_.Set(RequireWidget<engine::ui::Slider>(&Owner(), "MusicSlider", kView));
    effects_.Set(RequireWidget<engine::ui::Slider>(&Owner(), "EffectsSlider", kView));
    back_.Set(RequireWidget<engine::ui::Button>(&Owner(), "BackButton", kView));
}

}  // namespace gameplay::matchui
