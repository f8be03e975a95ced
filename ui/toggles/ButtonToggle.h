#pragma once

#include <vector>

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "ui/views/BaseUiView.h"

namespace ui::toggles {

// A row of option buttons in which the chosen one is the disabled button.
class ButtonToggle final : public views::BaseUiView {
public:
    engine::Event<int> OnValueChanged;

    void AddOptionButton(engine::ui::Button* button);
    std::size_t OptionCount() const { return optionButtons_.size(); }
    engine::ui::Button* OptionButton(std::size_t index) const { return optionButtons_[index].Get(); }
    // Selects option index modulo the count (non-negative); nothing without buttons.
    void SetOption(int index);

private:
    void OnButtonClick(int index);

    std::vector<engine::ui::WidgetRef<engine::ui::Button>> optionButtons_;
    engine::ConnectionList clicks_;
};

}  // namespace ui::toggles
