#pragma once

#include <functional>
#include <memory>

#include "core/sdk/Language.h"
#include "engine/tween/TweenManager.h"
#include "ui/safearea/IBannerAdInfo.h"

namespace ui::layout {

// What the game's widget kinds need when a layout makes them: the run's tweens, the
// display language and the banner ad (none until the ads code provides it). Outlives
// every canvas.
struct UiServices {
    engine::tween::TweenManager* tweens = nullptr;
    std::function<core::sdk::LanguageType()> language;
    std::shared_ptr<safearea::IBannerAdInfo> banner;
};

}  // namespace ui::layout
