/*
 * Follows its toggles' change events to track the active toggle and its value.
 */
#include "ui/toggles/ToggleGroupView.h"

namespace ui::toggles {

void ToggleGroupView::AddToggle(ToggleView* toggle) {
    if (!toggle) return;
    toggles_.emplace_back(toggle);
    connections_ += toggle->OnValueChanged.Connect([this](ToggleView& t) { OnToggleChanged(t); });
}

void ToggleGroupView::OnToggleChanged(ToggleView& toggle) {
    if (!toggle.IsOn()) {
        // Only the active toggle clears the slot: if B turns on before A reports off, B stays
        // active. The last value is kept.
        if (active_.Get() == &toggle) active_.Set(nullptr);
        return;
    }
    active_.Set(&toggle);
    value_ = toggle.AssignedValue;
    OnValueChanged(value_);
}

void ToggleGroupView::ActivateToggleWithValue(int value) {
    for (auto& ref : toggles_) {
        if (ToggleView* toggle = ref.Get()) toggle->SetIsOn(toggle->AssignedValue == value, false);
    }
}

}  // namespace ui::toggles
