#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

Toggle::~Toggle() {
    if (group_ != nullptr) group_->UnregisterToggle(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_ != nullptr) group_->UnregisterToggle(*this);
    group_ = group;
    if (group_ == nullptr) return;
    group_->RegisterToggle(*this);
    // Joining a group that already has one on: this one gives way.
    if (isOn_ && group_->ActiveToggle() != this) {
        isOn_ = false;
        UpdateGraphic();
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    graphic_.Set(graphic);
    UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    if (!on && group_ != nullptr && !group_->AllowSwitchOff() && group_->IsActiveAndEnabled()) {
        // The last toggle that is on in a group without switch-off stays on, silently.
        return;
    }
    isOn_ = on;
    if (on && group_ != nullptr) group_->NotifyToggleOn(*this, notify);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

}  // namespace engine::ui
