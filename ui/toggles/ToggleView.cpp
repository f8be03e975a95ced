/*
 * Keeps its own on/off state in step with a UI toggle and plays the animation when that state
 * changes.
 */
#include "ui/toggles/ToggleView.h"

namespace ui::toggles {

void ToggleView::Bind(engine::ui::Toggle* toggle, tweens::TweenAnimation* animation) {
    toggle_.Set(toggle);
    animation_.Set(animation);
    toggleChanged_.Disconnect();
    if (toggle) {
        // Takes over the toggle's present state without an event or animation.
        isOn_ = toggle->IsOn();
        toggleChanged_ = toggle->onValueChanged.Connect([this](bool on) { OnToggleChanged(on); });
    }
}

void ToggleView::OnToggleChanged(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    OnValueChanged(*this);
    if (auto* animation = animation_.Get()) on ? animation->AnimateOn() : animation->AnimateOff();
}

void ToggleView::SetIsOn(bool isOn, bool notify) {
    if (notify && isOn == isOn_) return;
    // Stored before the UI toggle is set, so the change it reports back matches isOn_ and
    // OnToggleChanged ignores it.
    isOn_ = isOn;
    if (auto* toggle = toggle_.Get()) notify ? toggle->SetIsOn(isOn) : toggle->SetIsOnWithoutNotify(isOn);
    if (auto* animation = animation_.Get()) {
        if (notify) {
            isOn ? animation->AnimateOn() : animation->AnimateOff();
        } else {
            isOn ? animation->SwitchOn() : animation->SwitchOff();
        }
    }
}

}  // namespace ui::toggles
