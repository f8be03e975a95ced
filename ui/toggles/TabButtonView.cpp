/*
 * Forwards button clicks as OnClick and switches the page and animations when told to; a click
 * alone selects nothing.
 */
#include "ui/toggles/TabButtonView.h"

namespace ui::toggles {

void TabButtonView::Bind(engine::ui::Button* button, engine::ui::Element* assignedTab) {
    button_.Set(button);
    assignedTab_ = assignedTab ? assignedTab->weak_from_this() : std::weak_ptr<engine::ui::Element>{};
    // Drops the earlier button's click, so rebinding leaves one connection, or none for a null
    // button.
    click_.Disconnect();
    if (button) click_ = button->onClick.Connect([this] { Click(); });
}

void TabButtonView::SetSelected(bool animate) {
    if (auto page = assignedTab_.lock()) page->SetActive(true);
    for (auto& ref : animations_) {
        if (auto* animation = ref.Get()) animate ? animation->AnimateOn() : animation->SwitchOn();
    }
}

void TabButtonView::SetNotSelected(bool animate) {
    // The page goes off at once, even when the animations play.
    if (auto page = assignedTab_.lock()) page->SetActive(false);
    for (auto& ref : animations_) {
        if (auto* animation = ref.Get()) animate ? animation->AnimateOff() : animation->SwitchOff();
    }
}

}  // namespace ui::toggles
