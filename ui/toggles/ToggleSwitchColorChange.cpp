/*
 * Hooks into the switch's slide sequence so that the parts change together with the slider. The
 * hook is in place while the view is enabled.
 */
#include "ui/toggles/ToggleSwitchColorChange.h"

namespace ui::toggles {

void ToggleSwitchColorChange::Setup() {
    ToggleSwitch::Setup();
    Recolor(nullptr);
    OnEnabled();
}

void ToggleSwitchColorChange::OnEnabled() {
    TransitionEffect = [this](engine::tween::Sequence& sequence) { Recolor(&sequence); };
}

void ToggleSwitchColorChange::OnDisabled() { TransitionEffect = nullptr; }

void ToggleSwitchColorChange::Recolor(engine::tween::Sequence* sequence) {
    for (auto& ref : animations_) {
        tweens::TweenElement* element = ref.Get();
        if (!element) continue;
        // With a live sequence the parts tween over AnimationDuration; without one, as in Setup,
        // they jump.
        if (sequence && sequence->IsActive()) {
            sequence->Join(element->TweenState(CurrentValue(), AnimationDuration));
        } else {
            element->SetState(CurrentValue());
        }
    }
}

}  // namespace ui::toggles
