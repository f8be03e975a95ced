/*
 * Shows the choice by disabling the chosen button and enabling the rest. A click updates the
 * buttons before the event is raised, while SetOption called from code raises none.
 */
#include "ui/toggles/ButtonToggle.h"

namespace ui::toggles {

void ButtonToggle::AddOptionButton(engine::ui::Button* button) {
    if (!button) return;
    const int index = static_cast<int>(optionButtons_.size());
    optionButtons_.emplace_back(button);
    clicks_ += button->onClick.Connect([this, index] { OnButtonClick(index); });
}

void ButtonToggle::OnButtonClick(int index) {
    SetOption(index);
    OnValueChanged(index);
}

void ButtonToggle::SetOption(int index) {
    if (optionButtons_.empty()) return;
    const int count = static_cast<int>(optionButtons_.size());
    // The second modulo keeps negatives in range: with 3 buttons, -1 gives 2 and 4 gives 1.
    const int chosen = ((index % count) + count) % count;
    for (auto& ref : optionButtons_) {
        if (auto* button = ref.Get()) button->SetInteractable(true);
    }
    if (auto* button = optionButtons_[static_cast<std::size_t>(chosen)].Get()) button->SetInteractable(false);
}

}  // namespace ui::toggles
