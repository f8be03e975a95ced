/*
 * Fills one item's icon and text from ClaimableItemDisplay and picks the icon's tint. The
 * constructor looks the widgets up once; SetInfo may then be called repeatedly to show another
 * item.
 */
#include "progression/items/ClaimableItemElementPanelView.h"

#include "progression/items/ClaimableItemDisplay.h"

namespace progression::items {

namespace {

engine::Color TintOf(const core::rewards::ClaimableItemConfig* item) {
    using core::config::CurrencyType;
    if (const auto* currency = dynamic_cast<const core::rewards::ClaimableItemCurrencyConfig*>(item)) {
        // A missing currency config is treated as None, which leaves the switch like an unlisted
        // currency and ends at the default tint below.
        switch (currency->CurrencyConfig ? currency->CurrencyConfig->Type : CurrencyType::None) {
            case CurrencyType::SoftCurrency: return engine::Color::FromHex(0xF2B705FFu);
            case CurrencyType::HardCurrency: return engine::Color::FromHex(0x9B5DE5FFu);
            case CurrencyType::Gears: return engine::Color::FromHex(0x8D99AEFFu);
            default: break;
        }
    }
    if (dynamic_cast<const core::rewards::ClaimableItemCarConfig*>(item)) return engine::Color::FromHex(0x00BBF9FFu);
    return engine::Color::FromHex(0x5C677DFFu);
}

}  // namespace

ClaimableItemElementPanelView::ClaimableItemElementPanelView(engine::ui::Element* element) {
    // Without an element the references stay empty and SetInfo changes nothing.
    if (!element) return;
    element_ = element->weak_from_this();
    // Either child may be missing; SetInfo then skips that widget.
    if (engine::ui::Element* icon = element->Find("Icon")) icon_.Set(icon->GetWidget<engine::ui::Image>());
    if (engine::ui::Element* text = element->Find("Text")) text_.Set(text->GetWidget<engine::ui::Text>());
}

void ClaimableItemElementPanelView::SetInfo(const core::rewards::ClaimableItemConfig* item,
                                            core::sdk::LanguageType language) {
    if (auto element = element_.lock()) element->SetActive(true);
    if (engine::ui::Image* icon = icon_.Get()) {
        icon->SetSpriteName(ClaimableItemDisplay::ItemSprite(item));
        // Set along with the sprite, so a reused element does not keep the previous item's colour.
        icon->SetColor(TintOf(item));
    }
    if (engine::ui::Text* text = text_.Get()) text->SetText(ClaimableItemDisplay::ItemDisplayName(item, language));
}

}  // namespace progression::items
