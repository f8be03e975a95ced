/*
 * Keeps the menu header in step with the router and the currency model. Initialize connects to
 * both and then pushes the present values through the same handlers that later changes use, so the
 * first display and the updates share one path. The back button goes the other way, raising GoBack
 * on the bus. Connections live until Dispose clears them, and their handlers use this object, so
 * it must be disposed before it goes away.
 */
#include "menu/home/MenuHeaderController.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/common/NumberText.h"
#include "menu/common/WidgetLookup.h"
#include "ui/screens/UIScreen.h"

namespace menu::home {

using core::config::CurrencyType;

MenuHeaderController::MenuHeaderController(engine::ui::Element& header, std::shared_ptr<ui::screens::BaseUiManager> router,
                                           std::shared_ptr<common::MainMenuEventBus> bus,
                                           std::shared_ptr<core::currency::CurrencyModel> currency,
                                           std::function<core::sdk::LanguageType()> language)
    : header_(header.weak_from_this()),
      router_(std::move(router)),
      bus_(std::move(bus)),
      currency_(std::move(currency)),
      language_(std::move(language)) {}

// Uses the same helper as the store's price lines, so balances and prices group digits alike:
// 1234567 becomes "1.234.567".
std::string MenuHeaderController::CountText(float amount) { return common::GroupedNumber(amount); }

void MenuHeaderController::Initialize() {
    auto header = header_.lock();
    if (!header) return;
    if (auto* back = common::WidgetAt<engine::ui::Button>(header.get(), "Back")) {
        connections_ += back->onClick.Connect([this] { bus_->GoBack(); });
    }
    connections_ += router_->CurrentPanelChanged.Connect([this](ui::screens::IPanelController& panel) { OnPanelChanged(panel); });
    connections_ += currency_->CurrencyAmountChanged.Connect([this](CurrencyType type, float amount) { SetCount(type, amount); });
    // The change event reports later changes, so the starting balances have to be read once here.
    for (CurrencyType type : {CurrencyType::SoftCurrency, CurrencyType::HardCurrency, CurrencyType::Gears}) {
        SetCount(type, currency_->GetCurrencyAmount(type));
    }
    // A panel may have been opened before this connected; without this call its title would be
    // missing until the next switch.
    if (router_->CurrentPanel()) OnPanelChanged(*router_->CurrentPanel());
}

void MenuHeaderController::OnPanelChanged(ui::screens::IPanelController& panel) {
    auto header = header_.lock();
    if (!header) return;
    // The first panel is recognised by address in the router's list, so reordering that list
    // changes which panel has no back button.
    const bool first = !router_->PanelControllers().empty() && router_->PanelControllers().front().get() == &panel;
    if (engine::ui::Element* back = header->Find("Back")) back->SetActive(!first);
    if (auto* title = common::WidgetAt<engine::ui::Text>(header.get(), "Title"); title && panel.PanelView()) {
        // The language is asked for at each panel change, so a new language reaches the title with
        // the next switch. Without a provider, English is used.
        title->SetText(panel.PanelView()->ScreenTitle.Value(language_ ? language_() : core::sdk::LanguageType::English));
    }
}

void MenuHeaderController::SetCount(CurrencyType type, float amount) {
    const char* path = type == CurrencyType::SoftCurrency   ? "Balances/Soft/Count"
                       : type == CurrencyType::HardCurrency ? "Balances/Hard/Count"
                       : type == CurrencyType::Gears        ? "Balances/Gears/Count"
                                                            : nullptr;
    // Currencies without a counter, such as Ad, end here.
    if (!path) return;
    if (auto* text = common::WidgetAt<engine::ui::Text>(header_.lock().get(), path)) text->SetText(CountText(amount));
}

}  // namespace menu::home
