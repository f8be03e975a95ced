#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/config/PriceConfig.h"
#include "core/config/PricesConfig.h"
#include "core/currency/CurrencyModel.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/ui/Element.h"
#include "ui/purchase/PurchaseButton.h"
#include "ui/views/BaseUiView.h"

namespace ui::purchase {

// A row of purchase buttons, one per currency the item can be paid in: each shows the
// item's first price in its currency, or hides when there is none.
class PurchaseButtonsPanel final : public views::BaseUiView {
public:
    using Balance = std::function<float(core::config::CurrencyType)>;

    engine::Event<PurchaseButton&> PurchaseButtonClick;

    void AddButton(PurchaseButton* button);
    std::size_t ButtonCount() const { return buttons_.size(); }
    PurchaseButton* ButtonAt(std::size_t index) const { return buttons_[index].Get(); }

    // With the player's means: the balance of each currency, the rewarded ads already
    // watched for this item, and the store's price text of its real-money product.
    void SetPrices(const core::config::PricesConfig* prices, const core::currency::CurrencyModel& currencyModel,
                   float adsWatched, const std::optional<std::string>& donatePrice);
    void SetPrices(const std::vector<core::config::PriceConfig>* prices,
                   const core::currency::CurrencyModel& currencyModel, float adsWatched,
                   const std::optional<std::string>& donatePrice);
    void SetPrices(const std::vector<core::config::PriceConfig>* prices, const Balance& balance, float adsWatched,
                   const std::optional<std::string>& donatePrice);
    // Plain numbers, no means.
    void SetPrices(const std::vector<core::config::PriceConfig>* prices);
    void SetInteractable(bool interactable);

private:
    static const core::config::PriceConfig* FirstOf(const std::vector<core::config::PriceConfig>& prices,
                                                    core::config::CurrencyType type);

    std::vector<engine::ui::WidgetRef<PurchaseButton>> buttons_;
    engine::ConnectionList clicks_;
};

}  // namespace ui::purchase
