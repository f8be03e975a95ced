/*
 * Fills the car store's grid and keeps its tiles in step with a car list. SetCars grows a pool of
 * tiles to the length of that list, then shows, fills and places those whose car has a price.
 * SelectItem compares against the ids handed out there, so a tile's id is its car's position in
 * the list. A name or price row element missing from the layout is skipped without an error.
 */
#include "menu/carstore/CarSelectionPanelView.h"

#include "engine/ui/Text.h"
#include "menu/common/NumberText.h"
#include "menu/common/WidgetLookup.h"

namespace menu::carstore {

namespace {

constexpr float kTileGap = 16.0f;

// "12.000 Coins": the first price, as the header counts amounts.
std::string PriceLine(const StoreCarData& car) {
    if (car.Prices.empty()) return {};
    const core::config::PriceConfig& price = car.Prices.front();
    const std::string digits = common::GroupedNumber(price.Price);
    switch (price.CurrencyType()) {
        case core::config::CurrencyType::SoftCurrency: return digits + " coins";
        case core::config::CurrencyType::HardCurrency: return digits + " gems";
        case core::config::CurrencyType::Gears: return digits + " gears";
        case core::config::CurrencyType::Ad: return digits + " ads";
        default: return digits;
    }
}

}  // namespace

CarSelectionPanelView::CarSelectionPanelView(ui::screens::UIScreen& screen, TemplateFactory templates)
    : screen_(&screen), templates_(std::move(templates)) {}

ui::purchase::PurchaseButtonsPanel* CarSelectionPanelView::PurchaseButtonsPanel() const {
    return common::WidgetAt<ui::purchase::PurchaseButtonsPanel>(&screen_->Owner(), "Info/Locked/Prices");
}

void CarSelectionPanelView::SetCars(const std::vector<std::shared_ptr<StoreCarData>>& cars,
                                    core::sdk::LanguageType language) {
    engine::ui::Element* root = Find("Tiles");
    if (!root || !templates_) return;
    // The pool grows but never shrinks: going from 5 cars to 3 keeps 5 tiles and hides the last
    // two. lastPanelId_ rises together with the vector, so the tile at index k has id k, even when
    // tiles before it are hidden.
    while (itemPanels_.size() < cars.size()) {
        std::shared_ptr<engine::ui::Element> element = templates_(kTile);
        element->SetName("Tile" + std::to_string(lastPanelId_));
        root->AddChild(element);
        auto tile = std::make_unique<StoreItemPanelView>(element);
        tile->SetID(lastPanelId_++);
        itemPanels_.push_back(std::move(tile));
    }
    int shown = 0;
    for (std::size_t k = 0; k < itemPanels_.size(); ++k) {
        StoreItemPanelView& tile = *itemPanels_[k];
        const bool listed = k < cars.size() && cars[k] && !cars[k]->Prices.empty();
        tile.SetActive(listed);
        if (!listed) continue;
        tile.SetItem(cars[k]->ItemDisplayName(language), cars[k]->ItemSprite(), PriceLine(*cars[k]));
        const engine::Vec2 size = tile.Element().Transform().sizeDelta;
        // shown counts visible tiles, not list positions, so a hidden car leaves no hole in the
        // grid. With tiles of 200 by 100, shown = 4 gives column 1, row 1 and the position (216,
        // -116); y is negative because rows run downwards.
        tile.Element().SetAnchoredPosition({static_cast<float>(shown % kColumns) * (size.x + kTileGap),
                                            -static_cast<float>(shown / kColumns) * (size.y + kTileGap)});
        ++shown;
    }
}

void CarSelectionPanelView::SelectItem(int id) {
    for (const auto& tile : itemPanels_) tile->SetSelected(tile->ID() == id);
}

void CarSelectionPanelView::SetSelectedName(const std::string& name) {
    if (auto* text = common::WidgetAt<engine::ui::Text>(&screen_->Owner(), "Info/Name")) text->SetText(name);
}

}  // namespace menu::carstore
