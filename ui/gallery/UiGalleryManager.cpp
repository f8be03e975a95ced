/*
 * Moves the developer gallery through its panels and keeps the header, the price row and the
 * sample popup in step with the current one. The constructor builds the chain of panels, and
 * Subscribe connects the navigation buttons. A panel change then arrives as an event that updates
 * the title and the panel's sample content. Widgets are looked up by path when they are needed,
 * through a weak pointer to the layout, so a missing widget makes its step drop out. Tick compares
 * the state as text with the last one and writes the label only when they differ.
 */
#include "ui/gallery/UiGalleryManager.h"

#include <algorithm>
#include <cstdio>

#include <spdlog/spdlog.h>

#include "core/config/CurrencyConfig.h"
#include "core/config/PriceConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/popup/PopupPanelView.h"
#include "ui/purchase/PurchaseButtonsPanel.h"
#include "ui/safearea/FlexibleSafeArea.h"
#include "ui/screens/BasePanelController.h"
#include "ui/screens/UIScreen.h"
#include "ui/toggles/ButtonToggle.h"
#include "ui/toggles/CyclableValueSettingView.h"
#include "ui/toggles/TabManagerView.h"
#include "ui/toggles/ToggleGroupView.h"
#include "ui/toggles/ToggleSwitch.h"

namespace ui::gallery {

namespace {

using core::config::CurrencyType;
using engine::ui::Element;

// Ends in a slash because a panel's name is appended to it, as in "SafeArea/Screens/Home".
constexpr const char* kScreens = "SafeArea/Screens/";

// Adds to the base controller the layout name by which the manager recognises its special panels.
class GalleryPanelController final : public screens::BasePanelController<screens::UIScreen> {
public:
    GalleryPanelController(screens::UIScreen& view, std::string name)
        : BasePanelController(view), name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

// The sample wallet the price row is shown against: enough soft currency, too little hard
// currency and gears, one of three ads watched.
float SampleBalance(CurrencyType type) {
    switch (type) {
        case CurrencyType::SoftCurrency: return 2000.0f;
        case CurrencyType::HardCurrency: return 10.0f;
        case CurrencyType::Gears: return 3.0f;
        // Yan and Ad land here and have a balance of 0.
        default: return 0.0f;
    }
}

// Makes a new config for each price and sets only its type, so the samples don't depend on the
// game's own price data.
core::config::PriceConfig SamplePrice(CurrencyType type, float amount) {
    auto currency = std::make_shared<core::config::CurrencyConfig>();
    currency->Type = type;
    return {currency, amount};
}

// Gives null for a null root, for a path that leads nowhere and for an element without a T, so
// callers have one test to make. The layout keeps ownership of the widget.
template <typename T>
T* WidgetAt(Element* root, const std::string& path) {
    Element* element = root ? root->Find(path) : nullptr;
    return element ? element->GetWidget<T>() : nullptr;
}

}  // namespace

// A missing screen closes the gap in the chain: without "Prices", Next leads from Widgets straight
// to Popup.
std::vector<screens::BaseUiManager::PanelPtr> UiGalleryManager::FindPanels(Element& layoutRoot) {
    std::vector<PanelPtr> panels;
    for (const char* name : kPanelNames) {
        auto* screen = WidgetAt<screens::UIScreen>(&layoutRoot, std::string(kScreens) + name);
        if (!screen) {
            spdlog::error("UI gallery: no screen '{}{}' in the layout", kScreens, name);
            continue;
        }
        panels.push_back(std::make_shared<GalleryPanelController>(*screen, name));
    }
    return panels;
}

// Delegates because the base class needs the first panel, and bases are constructed before the
// members that will hold the list.
UiGalleryManager::UiGalleryManager(Element& layoutRoot, std::shared_ptr<screens::UIEventBus> bus,
                                   std::shared_ptr<safearea::ManualBannerAdInfo> banner)
    : UiGalleryManager(layoutRoot, FindPanels(layoutRoot), std::move(bus), std::move(banner)) {}

// The base initialiser reads the front panel before chain_ takes the vector over; bases come first
// whatever the order written here. An empty list gives the base a null start panel.
UiGalleryManager::UiGalleryManager(Element& layoutRoot, std::vector<PanelPtr> panels,
                                   std::shared_ptr<screens::UIEventBus> bus,
                                   std::shared_ptr<safearea::ManualBannerAdInfo> banner)
    : BaseUiManager(panels.empty() ? nullptr : panels.front()),
      root_(layoutRoot.weak_from_this()),
      chain_(std::move(panels)),
      bus_(std::move(bus)),
      banner_(std::move(banner)) {
    // Goes over chain_, as the parameter has been moved from by now.
    for (const PanelPtr& panel : chain_) AddPanel(panel);
    // The gallery's fitters follow its own banner, which the inject control shows.
    std::vector<Element*> stack{&layoutRoot};
    // Walks the whole tree with a stack of its own. The banner set here replaces the one the
    // widget got from the UI services when the layout was made.
    while (!stack.empty()) {
        Element* element = stack.back();
        stack.pop_back();
        if (auto* area = element->GetWidget<safearea::FlexibleSafeArea>()) area->SetBanner(banner_);
        for (const auto& child : element->Children()) stack.push_back(child.get());
    }
    // Kept apart from subscriptions_, which Subscribe clears, so title and popup go on following
    // the panel after unsubscribing.
    panelChanged_ = CurrentPanelChanged.Connect([this](screens::IPanelController& panel) { OnCurrentPanelChanged(panel); });
    FillPrices();
}

// The result is a plain pointer that doesn't keep the layout alive, so use it at once and don't
// store it.
Element* UiGalleryManager::Find(const char* path) const {
    auto root = root_.lock();
    return root ? root->Find(path) : nullptr;
}

// Clears first in both directions, so that calling it twice with true doesn't connect a button
// twice and make one click move two panels.
void UiGalleryManager::Subscribe(bool subscribe) {
    subscriptions_.Clear();
    if (!subscribe) return;
    auto connect = [this](const char* path, std::function<void()> action) {
        Element* element = Find(path);
        auto* button = element ? element->GetWidget<engine::ui::Button>() : nullptr;
        // A missing button is logged and the remaining ones are still connected.
        if (!button) {
            spdlog::error("UI gallery: no button '{}'", path);
            return;
        }
        subscriptions_ += button->onClick.Connect(std::move(action));
    };
    connect("SafeArea/Nav/Next", [this] { Next(); });
    // Back asks the bus instead of calling GoBack directly; the handler connected below answers
    // the bus's request, so other users of the bus take the same way.
    connect("SafeArea/Nav/Back", [this] {
        if (bus_) bus_->GoBack();
    });
    connect("SafeArea/Nav/Inject", [this] { ToggleInjectedInsets(); });
    if (bus_) subscriptions_ += bus_->GoBackRequest.Connect([this] { GoBack(); });
}

// Doesn't wrap round: on the last panel, or when the current panel isn't in the chain, nothing
// happens. From Home, at index 0, it switches to index 1, Widgets.
void UiGalleryManager::Next() {
    auto it = std::find(chain_.begin(), chain_.end(), CurrentPanel());
    if (it == chain_.end() || it + 1 == chain_.end()) return;
    SwitchToPanel(*(it + 1), true, true);
}

std::string UiGalleryManager::PanelName(const screens::IPanelController& panel) const {
    for (const PanelPtr& p : chain_) {
        // The cast relies on the chain holding only controllers made by FindPanels. A list passed
        // to the longer constructor has to come from there too.
        if (p.get() == &panel) return static_cast<const GalleryPanelController&>(*p).Name();
    }
    return "?";
}

// Uses the screen's English title and falls back to the panel's layout name when that is empty.
// The popup window belongs to one panel, so arriving at any other hides it.
void UiGalleryManager::OnCurrentPanelChanged(screens::IPanelController& panel) {
    screens::UIScreen* view = panel.PanelView();
    if (auto* title = WidgetAt<engine::ui::Text>(root_.lock().get(), "SafeArea/Header/Title"); title && view) {
        title->SetText(view->ScreenTitle.En().empty() ? PanelName(panel) : view->ScreenTitle.En());
    }
    if (PanelName(panel) == "Popup") {
        ShowPopup();
    } else if (auto* popup = WidgetAt<popup::PopupPanelView>(root_.lock().get(), "SafeArea/Screens/Popup/Window")) {
        popup->Hide();
    }
    if (PanelName(panel) == "Prices") FillPrices();
}

// Chosen to show both states of a price against SampleBalance: 1500 of 2000 soft currency can be
// paid, while 25 of hard currency against 10 and 10 gears against 3 can't. Called from the
// constructor and again on each arrival at the panel.
void UiGalleryManager::FillPrices() {
    auto* row = WidgetAt<purchase::PurchaseButtonsPanel>(root_.lock().get(), "SafeArea/Screens/Prices/Row/Buttons");
    if (!row) return;
    const std::vector<core::config::PriceConfig> prices{
        SamplePrice(CurrencyType::SoftCurrency, 1500.0f), SamplePrice(CurrencyType::HardCurrency, 25.0f),
        SamplePrice(CurrencyType::Yan, 4.99f), SamplePrice(CurrencyType::Gears, 10.0f),
        SamplePrice(CurrencyType::Ad, 3.0f)};
    row->SetPrices(&prices, SampleBalance, 1.0f, std::string("4.99 USD"));
}

void UiGalleryManager::ShowPopup() {
    auto* popup = WidgetAt<popup::PopupPanelView>(root_.lock().get(), "SafeArea/Screens/Popup/Window");
    if (!popup) return;
    // Texts are given in the order Russian, English, German, French. The sell button only closes
    // the window; nothing is sold.
    popup->Show()
        .SetHeaderText({"Продать машину?", "Sell this car?", "Auto verkaufen?", "Vendre la voiture ?"})
        .SetMessageText({"Вы получите монеты.", "You will get coins for it.", "Du bekommst Münzen dafür.",
                         "Vous recevrez des pièces."})
        .AddCurrencyButton([popup] { popup->Hide(); }, {"Продать", "Sell", "Verkaufen", "Vendre"}, 1200.0f,
                           CurrencyType::SoftCurrency)
        .AddOkButton()
        .AddCancelButton();
}

void UiGalleryManager::ToggleInjectedInsets() {
    auto root = root_.lock();
    engine::ui::Canvas* canvas = root ? root->GetCanvas() : nullptr;
    // Returns before the flag is flipped, so the state text doesn't report insets that were not
    // applied.
    if (!canvas) return;
    injected_ = !injected_;
    const engine::Vec2 screen = canvas->ScreenSize();
    // A notch of 6 % on the left and a rounded-corner strip along the bottom.
    if (injected_) {
        // On a screen of 1920 by 1080, left is 115.2 and bottom 43.2, and the four values passed
        // on are 115.2, 43.2, 1689.6 and 1036.8.
        const float left = screen.x * 0.06f;
        const float bottom = screen.y * 0.04f;
        canvas->SetSafeArea({left, bottom, screen.x - left * 2.0f, screen.y - bottom});
        // The banner's 320 by 50 is in canvas units and is scaled to screen pixels: at a scale
        // factor of 2 it becomes 640 by 100.
        if (banner_) banner_->Show({320.0f * canvas->ScaleFactor(), 50.0f * canvas->ScaleFactor()});
    } else {
        canvas->ClearSafeArea();
        if (banner_) banner_->Hide();
    }
    if (Element* frame = Find("BannerFrame")) frame->SetActive(injected_);
}

// Builds the text from the widgets on each call instead of tracking their changes. A widget that
// isn't in the layout leaves its part out, while panel, history and insets are given each time.
std::string UiGalleryManager::StateText() const {
    const PanelPtr& current = CurrentPanel();
    std::string text = "Panel: " + (current ? PanelName(*current) : std::string("none"));
    text += " | History: " + std::to_string(HistoryDepth());
    text += InTransition() ? " | Switching" : "";
    Element* root = root_.lock().get();
    const std::string widgets = std::string(kScreens) + "Widgets/";
    if (auto* plain = WidgetAt<toggles::ToggleSwitch>(root, widgets + "Switches/Plain")) {
        text += std::string(" | Switch: ") + (plain->CurrentValue() ? "on" : "off");
    }
    if (auto* group = WidgetAt<toggles::ToggleGroupView>(root, widgets + "Toggles/Group")) {
        text += " | Toggle: " + std::to_string(group->Value());
    }
    if (auto* picker = WidgetAt<toggles::CyclableValueSettingView>(root, widgets + "Picker/Quality")) {
        text += " | Quality: " + std::to_string(picker->Value());
    }
    if (auto* tabs = WidgetAt<toggles::TabManagerView>(root, widgets + "Tabs/Bar")) {
        // Both the selected button and its page may be null; either case reads as "none".
        Element* page = tabs->SelectedTabButton() ? tabs->SelectedTabButton()->AssignedTab() : nullptr;
        text += " | Tab: " + (page ? page->Name() : std::string("none"));
    }
    text += injected_ ? " | Insets: on" : " | Insets: off";
    return text;
}

void UiGalleryManager::Tick() {
    std::string state = StateText();
    // Spares the label a new text on ticks where nothing has changed.
    if (state == lastState_) return;
    lastState_ = std::move(state);
    if (auto* label = WidgetAt<engine::ui::Text>(root_.lock().get(), "SafeArea/Header/State")) label->SetText(lastState_);
}

}  // namespace ui::gallery
