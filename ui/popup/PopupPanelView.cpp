/*
 * Fills one reusable popup through chained calls and routes slot clicks to the callbacks of the
 * current showing. A chain has to begin with Show, which hides the slots, drops the old callbacks
 * and resets the position from which AddButton takes the next slot. Ordinary buttons fill their
 * slots in order, while a currency button goes to the slot whose counter has that currency. Clicks
 * come back with the slot's index, which picks the callback to run.
 */
#include "ui/popup/PopupPanelView.h"

#include <spdlog/spdlog.h>

namespace ui::popup {

using core::localization::LocalizedString;

void PopupPanelView::BindHeader(views::CompositeImage* headerImages, views::LocalizedText* headerText) {
    headerImages_.Set(headerImages);
    headerText_.Set(headerText);
}

void PopupPanelView::BindMessage(views::LocalizedText* messageText) { messageText_.Set(messageText); }

void PopupPanelView::AddButtonSlot(PopupPanelButtonView* slot) {
    if (!slot) return;
    // The size before the push is the new slot's index: the first slot gets 0, the second 1. An
    // empty callback is pushed along with it so that one index fits both vectors.
    slot->InitializeIndex(static_cast<int>(buttons_.size()));
    buttons_.emplace_back(slot);
    buttonCallbacks_.emplace_back();
    clicks_ += slot->Click.Connect([this](PopupPanelButtonView&, int index) { OnButtonClick(index); });
}

void PopupPanelView::AddCurrencyButtonSlot(PopupPanelCurrencyButtonView* slot) {
    if (!slot) return;
    // Currency slots are numbered from 0 on their own. Index 0 therefore exists in both groups,
    // and each group needs its own click handler.
    slot->InitializeIndex(static_cast<int>(currencyButtons_.size()));
    currencyButtons_.emplace_back(slot);
    currencyButtonCallbacks_.emplace_back();
    clicks_ += slot->Click.Connect([this](PopupPanelButtonView&, int index) { OnCurrencyButtonClick(index); });
}

PopupPanelView& PopupPanelView::Show() {
    SetActive(true);
    // The message stays hidden unless SetMessageText turns it on again for this showing.
    if (auto* message = messageText_.Get()) message->Owner().SetActive(false);
    for (auto& slot : currencyButtons_) {
        if (auto* s = slot.Get()) s->SetActive(false);
    }
    for (auto& slot : buttons_) {
        if (auto* s = slot.Get()) s->SetActive(false);
    }
    // The entries are emptied but the vectors keep their length, since AddButton writes to them by
    // index without growing them.
    for (auto& callback : buttonCallbacks_) callback = nullptr;
    for (auto& callback : currencyButtonCallbacks_) callback = nullptr;
    // With -1 the next AddButton takes slot 0.
    lastActiveButtonIndex_ = -1;
    SetHeaderColor(DefaultHeaderColor);
    SetHeaderTextColor(DefaultHeaderTextColor);
    return *this;
}

PopupPanelView& PopupPanelView::Hide() {
    SetActive(false);
    return *this;
}

PopupPanelView& PopupPanelView::SetHeaderColor(const engine::Color& color) {
    if (auto* images = headerImages_.Get()) images->SetColor(color);
    return *this;
}

PopupPanelView& PopupPanelView::SetHeaderText(const LocalizedString& text) {
    if (auto* header = headerText_.Get()) header->SetLocalizedString(text);
    return *this;
}

PopupPanelView& PopupPanelView::SetHeaderTextColor(const engine::Color& color) {
    if (auto* header = headerText_.Get()) {
        if (auto* label = header->Label()) label->SetColor(color);
    }
    return *this;
}

PopupPanelView& PopupPanelView::SetMessageText(const LocalizedString& text) {
    if (auto* message = messageText_.Get()) {
        message->Owner().SetActive(true);
        message->SetLocalizedString(text);
    }
    return *this;
}

void PopupPanelView::FillSlot(PopupPanelButtonView& slot, const engine::Color& color, const LocalizedString& text) {
    slot.SetActive(true);
    if (auto* label = slot.Label()) label->SetLocalizedString(text);
    if (auto* background = slot.BackgroundImage()) background->SetColor(color);
}

PopupPanelView& PopupPanelView::AddButton(Callback callback, const LocalizedString& text) {
    return AddButton(std::move(callback), DefaultButtonColor, text);
}

PopupPanelView& PopupPanelView::AddButton(Callback callback, const engine::Color& color, const LocalizedString& text) {
    // After two buttons the last index is 1, so this is 2; with two slots that equals the size and
    // the button is left out. The stored index moves on only after the check, so a refused button
    // leaves it unchanged.
    const int index = lastActiveButtonIndex_ + 1;
    // More buttons than slots: the extra one is left out rather than written past the end.
    if (index >= static_cast<int>(buttons_.size()) || !buttons_[static_cast<std::size_t>(index)].Get()) {
        spdlog::warn("Popup '{}': no free button slot for \"{}\" ({} slots); the button is left out", Owner().Name(),
                     text.En(), buttons_.size());
        return *this;
    }
    lastActiveButtonIndex_ = index;
    FillSlot(*buttons_[static_cast<std::size_t>(index)].Get(), color, text);
    buttonCallbacks_[static_cast<std::size_t>(index)] = std::move(callback);
    return *this;
}

PopupPanelView& PopupPanelView::AddCurrencyButton(Callback callback, const LocalizedString& text, float currencyCount,
                                                  core::config::CurrencyType currencyType) {
    return AddCurrencyButton(std::move(callback), DefaultButtonColor, text, currencyCount, currencyType);
}

PopupPanelView& PopupPanelView::AddCurrencyButton(Callback callback, const engine::Color& color,
                                                  const LocalizedString& text, float currencyCount,
                                                  core::config::CurrencyType currencyType) {
    for (std::size_t i = 0; i < currencyButtons_.size(); ++i) {
        PopupPanelCurrencyButtonView* slot = currencyButtons_[i].Get();
        // The first live slot of this currency is taken, so a second call for the same currency
        // replaces its text, amount and callback. lastActiveButtonIndex_ is not touched: a
        // currency button uses up no ordinary slot.
        if (!slot || slot->CurrencyType() != currencyType) continue;
        FillSlot(*slot, color, text);
        if (auto* counter = slot->CurrencyCounter()) counter->SetCurrencyCount(currencyCount);
        currencyButtonCallbacks_[i] = std::move(callback);
        return *this;
    }
    return *this;
}

PopupPanelView& PopupPanelView::AddOkButton() {
    // Takes the next ordinary slot, so the button's place depends on where the call stands in the
    // chain.
    return AddButton([this] { Hide(); }, DefaultButtonColor, OkButtonText);
}

PopupPanelView& PopupPanelView::AddCancelButton() {
    return AddButton([this] { Hide(); }, CancelButtonColor, CancelButtonText);
}

void PopupPanelView::OnButtonClick(int index) {
    if (index < 0 || index >= static_cast<int>(buttonCallbacks_.size())) return;
    // A copy: the callback may Show the popup again, which clears the slots.
    const Callback callback = buttonCallbacks_[static_cast<std::size_t>(index)];
    // A slot may be filled with an empty callback, and calling an empty std::function would throw.
    if (callback) callback();
}

void PopupPanelView::OnCurrencyButtonClick(int index) {
    if (index < 0 || index >= static_cast<int>(currencyButtonCallbacks_.size())) return;
    // Copied for the same reason as in OnButtonClick: Show would empty the stored function while
    // it is still running.
    const Callback callback = currencyButtonCallbacks_[static_cast<std::size_t>(index)];
    if (callback) callback();
}

}  // namespace ui::popup
