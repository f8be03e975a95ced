#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/WidgetRegistry.h"
#include "ui/layout/UiServices.h"

namespace gameplay::matchui {

// The match interface's scene components ("GameUiInstaller", "FinishGameUiInstaller",
// "SpeedometerUiInstaller") and its views' layout kinds; `services` must outlive the scenes.
void RegisterMatchUiComponents(engine::scene::ComponentRegistry& registry, engine::ui::WidgetRegistry& widgets,
                               ui::layout::UiServices& services);

}  // namespace gameplay::matchui
