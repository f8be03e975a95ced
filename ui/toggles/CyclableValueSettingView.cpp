/*
 * Steps an index through a list of texts; both buttons and outside callers end in SetValue, which
 * wraps the index, raises the event and then refreshes the label. Adding an option does not
 * refresh the label.
 */
#include "ui/toggles/CyclableValueSettingView.h"

namespace ui::toggles {

void CyclableValueSettingView::Bind(engine::ui::Button* previous, engine::ui::Button* next,
                                    engine::ui::Text* optionText) {
    previous_.Set(previous);
    next_.Set(next);
    optionText_.Set(optionText);
    Subscribe(true);
}

void CyclableValueSettingView::Subscribe(bool subscribe) {
    // Cleared first because Bind and enabling both subscribe; without it one click would step
    // twice.
    clicks_.Clear();
    if (!subscribe) return;
    if (auto* previous = previous_.Get()) clicks_ += previous->onClick.Connect([this] { Previous(); });
    if (auto* next = next_.Get()) clicks_ += next->onClick.Connect([this] { Next(); });
}

void CyclableValueSettingView::SetValue(int value) {
    const int count = static_cast<int>(options_.size());
    if (count == 0) return;
    // With 4 options, -1 becomes 3 and 5 becomes 1. The event follows even when the index stays
    // the same.
    currentOption_ = ((value % count) + count) % count;
    valueChanged_(*this, currentOption_);
    ShowLabel();
}

void CyclableValueSettingView::UpdateOption(int optionId, std::string text) {
    if (optionId < 0 || optionId >= static_cast<int>(options_.size())) return;
    options_[static_cast<std::size_t>(optionId)] = std::move(text);
    ShowLabel();
}

void CyclableValueSettingView::Previous() {
    if (options_.empty()) return;
    SetValue(currentOption_ == 0 ? static_cast<int>(options_.size()) - 1 : currentOption_ - 1);
}

void CyclableValueSettingView::Next() {
    if (options_.empty()) return;
    SetValue((currentOption_ + 1) % static_cast<int>(options_.size()));
}

void CyclableValueSettingView::ShowLabel() {
    // Reads the index at call time, so a handler that picked another option is reflected here.
    auto* label = optionText_.Get();
    if (!label || currentOption_ < 0 || currentOption_ >= static_cast<int>(options_.size())) return;
    label->SetText(options_[static_cast<std::size_t>(currentOption_)]);
}

}  // namespace ui::toggles
