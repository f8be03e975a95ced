/*
 * Matches a list of prices to a row of buttons by currency and shows just the buttons that have a
 * price. The overloads taking a config or a currency model pass on to the one that takes a balance
 * function, which does the work. The overload with prices alone fills in labels without looking at
 * what the player owns. Buttons that no longer exist are skipped.
 */
#include "ui/purchase/PurchaseButtonsPanel.h"

namespace ui::purchase {

using core::config::CurrencyType;
using core::config::PriceConfig;

void PurchaseButtonsPanel::AddButton(PurchaseButton* button) {
    if (!button) return;
    buttons_.emplace_back(button);
    clicks_ += button->OnClick.Connect([this](PurchaseButton& clicked) { PurchaseButtonClick(clicked); });
}

const PriceConfig* PurchaseButtonsPanel::FirstOf(const std::vector<PriceConfig>& prices, CurrencyType type) {
    for (const PriceConfig& price : prices) {
        // With two prices in one currency the first wins. The pointer leads into `prices` and is
        // valid no longer than that vector.
        if (price.CurrencyType() == type) return &price;
    }
    return nullptr;
}

void PurchaseButtonsPanel::SetPrices(const core::config::PricesConfig* prices,
                                     const core::currency::CurrencyModel& currencyModel, float adsWatched,
                                     const std::optional<std::string>& donatePrice) {
    // A null config stays null down the chain and ends with every live button hidden.
    SetPrices(prices ? &prices->Prices : nullptr, currencyModel, adsWatched, donatePrice);
}

void PurchaseButtonsPanel::SetPrices(const std::vector<PriceConfig>* prices,
                                     const core::currency::CurrencyModel& currencyModel, float adsWatched,
                                     const std::optional<std::string>& donatePrice) {
    SetPrices(
        prices, [&currencyModel](CurrencyType type) { return currencyModel.GetCurrencyAmount(type); }, adsWatched,
        donatePrice);
}

void PurchaseButtonsPanel::SetPrices(const std::vector<PriceConfig>* prices, const Balance& balance, float adsWatched,
                                     const std::optional<std::string>& donatePrice) {
    for (auto& ref : buttons_) {
        PurchaseButton* button = ref.Get();
        if (!button) continue;
        const PriceConfig* price = prices ? FirstOf(*prices, button->CurrencyType) : nullptr;
        if (!price) {
            button->SetActive(false);
            continue;
        }
        // The given text is shown as it is and no balance is compared, so the background keeps its
        // colour. Without that text this currency is handled like the others below.
        if (button->CurrencyType == CurrencyType::Yan && donatePrice) {
            button->SetPriceText(*donatePrice);
        } else {
            // For Ad the owned amount is the number watched: a price of 3 with 2 watched is short.
            // Without a balance function the other currencies count as 0 owned, so any price above
            // 0 is short.
            const float owned = button->CurrencyType == CurrencyType::Ad ? adsWatched
                                : balance                             ? balance(button->CurrencyType)
                                                                      : 0.0f;
            button->SetPrice(price->Price, owned);
        }
        button->SetActive(true);
    }
}

void PurchaseButtonsPanel::SetPrices(const std::vector<PriceConfig>* prices) {
    for (auto& ref : buttons_) {
        PurchaseButton* button = ref.Get();
        if (!button) continue;
        const PriceConfig* price = prices ? FirstOf(*prices, button->CurrencyType) : nullptr;
        // The one-argument SetPrice writes only the label; background and interactable state stay
        // as the last call left them.
        if (price) button->SetPrice(price->Price);
        button->SetActive(price != nullptr);
    }
}

void PurchaseButtonsPanel::SetInteractable(bool interactable) {
    for (auto& ref : buttons_) {
        // Buttons hidden for lack of a price are set too.
        if (PurchaseButton* button = ref.Get()) button->SetInteractable(interactable);
    }
}

}  // namespace ui::purchase
