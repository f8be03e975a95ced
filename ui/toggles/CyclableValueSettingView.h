#pragma once

#include <string>
#include <vector>

#include "engine/events/Connection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"
#include "ui/toggles/IValueSetting.h"

namespace ui::toggles {

// A picker cycling through texts with previous and next buttons, wrapping at both ends.
// With no options every change is ignored.
class CyclableValueSettingView final : public BaseValueSettingView<int> {
public:
    // Either button may be missing. Subscribes at once (the view starts enabled).
    void Bind(engine::ui::Button* previous, engine::ui::Button* next, engine::ui::Text* optionText);

    engine::Event<IValueSetting<int>&, int>& ValueChanged() override { return valueChanged_; }
    int Value() const override { return currentOption_; }
    void SetValue(int value) override;

    void AddOption(std::string text) { options_.push_back(std::move(text)); }
    void UpdateOption(int optionId, std::string text);
    std::size_t OptionCount() const { return options_.size(); }

    void Previous();
    void Next();

protected:
    void Subscribe(bool subscribe) override;

private:
    void ShowLabel();

    engine::Event<IValueSetting<int>&, int> valueChanged_;
    engine::ui::WidgetRef<engine::ui::Button> previous_;
    engine::ui::WidgetRef<engine::ui::Button> next_;
    engine::ui::WidgetRef<engine::ui::Text> optionText_;
    std::vector<std::string> options_;
    int currentOption_ = 0;
    engine::ConnectionList clicks_;
};

}  // namespace ui::toggles
