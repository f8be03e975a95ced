/*
 * Turns a price and an owned amount into label text and a background colour, and for the gears
 * kind also into panel visibility and the button's interactable state. Both two-argument SetPrice
 * versions test price > owned, so having exactly the price counts as enough. A widget that is
 * missing is skipped and the rest is still updated.
 */
#include "ui/purchase/PurchaseButton.h"

#include "ui/views/WholeNumberText.h"

namespace ui::purchase {

void PurchaseButton::Bind(engine::ui::Button* button, engine::ui::Image* background, engine::ui::Text* text) {
    button_.Set(button);
    background_.Set(background);
    text_.Set(text);
    // Without this, binding null would leave the old button raising OnClick.
    click_.Disconnect();
    if (button) {
        interactable_ = button->Interactable();
        click_ = button->onClick.Connect([this] { OnClick(*this); });
    }
}

void PurchaseButton::SetInteractable(bool interactable) {
    interactable_ = interactable;
    SetButtonInteractable(interactable);
}

void PurchaseButton::SetButtonInteractable(bool on) {
    if (auto* button = button_.Get()) button->SetInteractable(on);
}

void PurchaseButton::SetPriceText(const std::string& text) {
    if (auto* label = text_.Get()) label->SetText(text);
}

void PurchaseButton::SetBackground(const engine::Color& color) {
    if (auto* background = background_.Get()) background->SetColor(color);
}

void PurchaseButton::SetPrice(float price, float currencyAmount) {
    SetPriceText(views::ToWholeNumberText(price));
    // The uncut values are compared: with 10.2 owned a price of 10.5 is short, though its label is
    // cut to 10.
    SetBackground(price > currencyAmount ? NotEnoughCurrencyColor : EnoughCurrencyColor);
}

void PurchaseButton::SetPrice(float price) { SetPriceText(views::ToWholeNumberText(price)); }

void GearsPurchaseButton::BindPanels(engine::ui::Element* notEnoughPanel, engine::ui::Element* enoughPanel) {
    // Held weakly, so the panels may go away before this button does.
    notEnoughPanel_ = notEnoughPanel ? notEnoughPanel->weak_from_this() : std::weak_ptr<engine::ui::Element>{};
    enoughPanel_ = enoughPanel ? enoughPanel->weak_from_this() : std::weak_ptr<engine::ui::Element>{};
}

void GearsPurchaseButton::SetPrice(float price, float currencyAmount) {
    const bool shortOfGears = price > currencyAmount;
    if (auto panel = notEnoughPanel_.lock()) panel->SetActive(shortOfGears);
    if (auto panel = enoughPanel_.lock()) panel->SetActive(!shortOfGears);
    // With 30 owned and a price of 50 the label gets both, owned first. When there is enough, its
    // text is left as it was.
    if (shortOfGears) SetPriceText(views::ToWholeOfWholeText(currencyAmount, price));
    SetButtonInteractable(!shortOfGears);
    SetBackground(shortOfGears ? NotEnoughCurrencyColor : EnoughCurrencyColor);
}

}  // namespace ui::purchase
