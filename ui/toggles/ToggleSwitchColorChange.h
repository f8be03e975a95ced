#pragma once

#include <vector>

#include "ui/toggles/ToggleSwitch.h"
#include "ui/tweens/TweenElements.h"

namespace ui::toggles {

// A switch that also recolours parts of itself with its value.
class ToggleSwitchColorChange final : public ToggleSwitch {
public:
    using ToggleSwitch::ToggleSwitch;

    void AddAnimation(tweens::TweenElement* element) { animations_.emplace_back(element); }
    // The slider setup, then the parts jump to the present value.
    void Setup() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Recolor(engine::tween::Sequence* sequence);

    std::vector<engine::ui::WidgetRef<tweens::TweenElement>> animations_;
};

}  // namespace ui::toggles
