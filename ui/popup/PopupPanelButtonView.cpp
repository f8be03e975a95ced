/*
 * Ties popup slots to their widgets: a press on the button is raised again as Click with the
 * slot's index, and a counter's text changes are copied onto a label.
 */
#include "ui/popup/PopupPanelButtonView.h"

namespace ui::popup {

void PopupPanelButtonView::Bind(engine::ui::Button* button, engine::ui::Image* background, views::LocalizedText* label) {
    button_.Set(button);
    background_.Set(background);
    label_.Set(label);
    click_.Disconnect();
    // index_ is read at click time, so an index given after Bind still counts.
    if (button) click_ = button->onClick.Connect([this] { Click(*this, index_); });
}

void PopupPanelCurrencyButtonView::BindCounter(std::shared_ptr<core::menuservices::CurrencyCounterView> counter,
                                               engine::ui::Text* counterLabel) {
    counter_ = std::move(counter);
    counterText_.Disconnect();
    // Without a label the counter is still kept, so CurrencyType goes on answering.
    if (!counter_ || !counterLabel) return;
    engine::ui::WidgetRef<engine::ui::Text> label(counterLabel);
    counterText_ = counter_->TextChanged.Connect([label](const std::string& text) {
        if (auto* l = label.Get()) l->SetText(text);
    });
}

}  // namespace ui::popup
